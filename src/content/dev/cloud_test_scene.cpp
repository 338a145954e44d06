/*
 * Makes one remote function call from a developer page and shows each step as a label. The
 * component starts a coroutine that keeps its own copy of the settings, borrows the component's
 * HTTP client and hands its lines back through a callback. The payload, the answer and an error's
 * text go through the masking function before they are logged or shown.
 */
#include "content/dev/cloud_test_scene.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/runtime/ui_document_view.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets/label.h"
#include "foundation/loading/loading.h"
#include "services/backends/remote_function.h"

namespace vesk::content {

namespace {

constexpr const char* kFunction = "SMS";

class TestAWS : public scene::Component {
public:
    explicit TestAWS(CloudTestSettings settings) : settings_(std::move(settings)) {}

protected:
    void start() override {
        Loading::Hide();
        auto* view = object().getComponent<UiDocumentView>();
        auto* doc = view ? view->document() : nullptr;
        if (doc) lines_ = Handle<ui::Element>(doc->root().find("Lines"));
        routines_.start(runCloudTest(http_, settings_, [this](const std::string& line) { show(line); }));
    }

private:
    // Looks the element up again for every line, since lines arrive while the coroutine runs.
    // Without a live element the line is dropped from the page only, as the log has it already.
    void show(const std::string& line) {
        auto* lines = lines_.get();
        if (!lines) return;
        auto& label = lines->make<ui::Label>();
        label.addClass("cloud-test-line");
        label.setText(line);
    }

    CloudTestSettings settings_;
    net::Http http_;
    Handle<ui::Element> lines_;
    Routines routines_;  // after the client, so that the call goes before it
};

}  // namespace

std::string maskedText(std::string text, const std::string& secret) {
    // An empty secret would match at every position, so the text goes back unchanged.
    if (secret.empty()) return text;
    const std::string mask = kMaskedPhone;
    // The search resumes behind the mask just written, so a secret that occurs within the mask
    // itself cannot be found again and loop for ever.
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + mask.size()))
        text.replace(at, secret.size(), mask);
    return text;
}

// The settings come by value so that the coroutine still has them after it suspends; the client is
// a reference and must outlive the task.
Task<> runCloudTest(net::Http& http, CloudTestSettings settings, std::function<void(const std::string&)> report) {
    auto say = [&](const std::string& line) {
        log::info("{}", line);
        if (report) report(line);
    };
    if (settings.phoneNum.empty()) {
        say("No test phone number is set (--test-phone); nothing is sent.");
        co_return;
    }
    if (settings.identityPool.empty()) {
        say("No identity pool is set (--identity-pool); nothing is sent.");
        co_return;
    }
    const std::string phone = settings.phoneNum;
    std::string failure;
    try {
        services::IdentityPool pool(http, settings.identityPool, settings.identityEndpoint);
        services::RemoteFunction function(http, pool, settings.functionEndpoint);
        auto payload = nlohmann::json{{"phoneNum", phone}}.dump();
        say("info str is: " + maskedText(payload, phone));
        auto output = co_await function.invoke(kFunction, payload);
        say("Lambda output: " + maskedText(output, phone));
    } catch (const std::exception& e) {
        failure = maskedText(e.what(), phone);
    }
    if (failure.empty()) co_return;
    log::unhandled("TestAWS: " + failure);
    if (report) report("Failed: " + failure);
}

void buildCloudTestScene(scene::Scene& scene, CloudTestSettings settings) {
    auto& page = scene.addRoot("TestAWS");
    page.addComponent<UiDocumentView>("ui/dev/test_aws.xml", "TestAWS");
    page.addComponent<TestAWS>(std::move(settings));
}

}  // namespace vesk::content
