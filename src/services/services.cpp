/*
 * Ties the online services to one set of back ends and sends their messages through a single toast
 * handler.
 */
#include "services/services.h"

#include "engine/core/log.h"

namespace vesk::services {

// The services keep using the back ends taken over here, so `backends_` must stay declared ahead
// of them. The toast lambda looks up the handler per message, so one set later still takes effect.
Services::Services(ServiceBackends backends, host::Host& host, std::string deviceModel, std::string version)
    : backends_(std::move(backends)),
      host_(host),
      userData(*backends_.table),
      netUtils(*backends_.web),
      netLogger(backends_.log.get(), std::move(deviceModel), std::move(version)),
      pay(host, *backends_.api, [this](const std::string& text) { showToast(text); }),
      loginWithApple(host, userData, backends_.appleSignIn),
      location(host, *backends_.api),
      serverUserData(*backends_.phoneTable),
      downloader(*backends_.web, host.dataFolder()) {}

// Clears the global pointer only if it still names this object.
Services::~Services() {
    if (main_ == this) main_ = nullptr;
}

Rating& Services::rating() {
    if (!rating_)
        rating_ = std::make_unique<Rating>(&host_, netLogger, [this](const std::string& text) { showToast(text); });
    return *rating_;
}

void Services::showToast(const std::string& text) {
    log::info("Toast: {}", text);
    if (toast_) toast_(text);
}

}  // namespace vesk::services
