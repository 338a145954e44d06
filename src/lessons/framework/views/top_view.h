#pragma once
/// The top camera's picture in the driving screen's top row: the area of the item seen from above, in the texture's
/// own pixel size, so that a long item shows as a strip. It fades in once laid out and takes no pointers.

#include "engine/core/signal.h"
#include "engine/render/render_target.h"
#include "engine/ui/element.h"

namespace vesk {

class TopView : public ui::Element {
public:
    static constexpr const char* RootUSS = "TopView";
    static constexpr const char* FadeinUSS = "TopViewFadein";
    static constexpr double FadeoutDuration = 200;  ///< ms

    explicit TopView(render::RenderTarget* renderTexture = nullptr);

    bool IsInited() const { return isInited_; }
    /// Both do nothing before the first layout, which shows the view anyway.
    void Show();
    void Hide();
    /// Shows a new picture and takes its pixel size.
    void UpdateTexture(render::RenderTarget* renderTexture);
    render::RenderTarget* renderTexture() const { return renderTexture_.get(); }

    void paintContent(ui::Painter& painter) const override;

private:
    void Init();

    Handle<render::RenderTarget> renderTexture_;
    Connection firstLayout_;
    bool isInited_ = false;
};

}  // namespace vesk
