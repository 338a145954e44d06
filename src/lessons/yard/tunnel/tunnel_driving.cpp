/*
 * Turns the headlight switch on after the base's screen set-up.
 */
#include "lessons/yard/tunnel/tunnel_driving.h"

namespace vesk {

void TunnelDriving::CreateUIConfig() {
    ExtraEnvYardItemLesson::CreateUIConfig();
    uiConfig->showHeadlight = true;
}

}  // namespace vesk
