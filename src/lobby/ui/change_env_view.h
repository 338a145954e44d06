#pragma once
/// The exam-site banner above the Subject 2 lesson list: which site is in use, and a button to change it that
/// sweeps a light across itself when it invites the learner to the city's real site.

#include <functional>
#include <optional>
#include <string>

#include "foundation/ui/attitude_button.h"
#include "foundation/ui/element_base.h"

namespace vesk::ui {

class Label;

class ChangeEnvView : public ElementBase {
public:
    static constexpr const char* kRootUss = "ChangeEnv";
    static constexpr const char* kContentUss = "ChangeEnvContent";
    static constexpr const char* kLabelUss = "ChangeEnvLabel";
    static constexpr const char* kBtnUss = "ChangeEnvBtn";
    static constexpr const char* kAnimShowUss = "ChangeEnvAnimShow";
    static constexpr const char* kDirectShowUss = "ChangeEnvDirectShow";
    static constexpr float kAnimShowSeconds = 0.6f;
    static constexpr int kSweeps = 2;

    /// A banner request kept until the list can show it. A name that is absent differs from an empty one: the
    /// built-in site has no city name.
    struct ChangeEnvParameters {
        std::optional<std::string> cityName, envName;
        Attitude btnAttitude = Attitude::Invalid;
        std::string btnText;
        bool anim = false;

        static ChangeEnvParameters Default() { return {}; }
        bool IsValid() const { return cityName.has_value() || envName.has_value(); }
    };

    ChangeEnvView();

    void SetLabel(const std::string& cityName, const std::string& envName);
    void SetBtnText(std::string text);
    void SetBtnAttitude(Attitude attitude);
    void AnimShow(bool anim);
    void Init() override;
    void Release() override;

    std::function<void()> btnClickCallback;

    Label& label() const { return *label_; }
    AttitudeButton2& btn() const { return *btn_; }

private:
    Label* label_;
    AttitudeButton2* btn_;
    bool animShow_ = false;
};

}  // namespace vesk::ui
