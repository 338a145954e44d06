#pragma once
/// The developer page "test-aws": calls the cloud's text-message function once, with the test phone number of the
/// settings, signed with the anonymous credentials of the user table's identity pool, and shows the answer. With
/// no phone number set it sends nothing. The number never reaches the log or the page: it is masked wherever an
/// answer or an error repeats it.

#include <functional>
#include <string>

#include "engine/core/task.h"
#include "engine/net/http.h"
#include "engine/scene/scene.h"

namespace vesk::content {

struct CloudTestSettings {
    std::string phoneNum;          ///< the number the function texts; empty: the page sends nothing
    std::string identityPool;      ///< "<region>:<uuid>", the user table's
    std::string functionEndpoint;  ///< empty: the function service of its region
    std::string identityEndpoint;  ///< empty: the identity service of the pool's region
};

/// Stands for the phone number in whatever is logged or shown.
inline constexpr const char* kMaskedPhone = "***********";

/// `text` with every occurrence of `secret` masked.
std::string maskedText(std::string text, const std::string& secret);

/// The test itself: reports each step as a line that names no phone number; with no number set it reports why and
/// sends nothing. A failure ends it, reported as unhandled.
Task<> runCloudTest(net::Http& http, CloudTestSettings settings, std::function<void(const std::string&)> report);

void buildCloudTestScene(scene::Scene& scene, CloudTestSettings settings);

}  // namespace vesk::content
