/// The UI's triangles over a target, and the blurs behind them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/log.h"
#include "engine/render/renderer_state.h"

namespace vesk::render {

using namespace pass;

namespace {
// Sets the gap between taps: a radius of 12 puts them 3 destination pixels apart, so a larger
// radius widens the gaps.
constexpr int kBlurTaps = 4;  // on each side of the centre
}  // namespace

// Checks the whole list before touching any GL state, refreshes the blurred backdrop if it is
// wanted, then issues one draw call per command in list order. Order decides what covers what,
// since the depth test is off.
void Renderer::drawUi(const UiDrawList& list, Vec2 panelSize, Handle<RenderTarget> targetHandle) {
    State& s = *state_;
    if (list.commands.empty() || list.indices.empty() || panelSize.x <= 0 || panelSize.y <= 0) return;
    // An index past the vertices would have the GPU read outside its buffer.
    for (std::uint32_t i : list.indices) {
        if (i >= list.vertices.size()) {
            log::error("UI triangles name vertex {} of {}; not drawn", i, list.vertices.size());
            return;
        }
    }
    // A request left by updateBackdrop is carried out only if a command with indices shows the
    // result, either by its fill or by using the backdrop's texture as a picture. Otherwise it
    // stays pending for a later call.
    if (s.backdropRadius) {
        TextureRef blurred = s.backdrop->texture();
        bool shown = std::any_of(list.commands.begin(), list.commands.end(), [&](const UiDrawCommand& c) {
            return c.indexCount > 0 && (c.fill == UiFill::BackdropBlur || c.texture.id == blurred.id);
        });
        if (shown) {
            float radius = *s.backdropRadius;
            // Cleared so that a second UI list drawn after the same request reuses the blurred
            // picture.
            s.backdropRadius.reset();
            s.screen->resolve();
            blur(s.screen->texture(), *s.backdrop, radius);
        }
    }
    RenderTarget& target = s.targetOf(targetHandle);
    // Pictures the UI shows must be finished before it samples them.
    s.resolveDrawn(&target);
    // Bound after the blur, whose passes bind targets and set viewports of their own.
    target.bindPictureForDrawing();
    s.markDrawn(target);
    int tw = target.width(), th = target.height();
    glViewport(0, 0, tw, th);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that coverage adds up: half over half gives 0.5 + 0.5 *
    // 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);

    glBindVertexArray(s.uiVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    // The element buffer binding belongs to the vertex array bound above, so this upload depends
    // on that bind coming first.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    s.ui.use();
    glUniform2f(s.ui.uniform("uPanelSize"), panelSize.x, panelSize.y);
    glUniform2f(s.ui.uniform("uTargetSize"), static_cast<float>(tw), static_cast<float>(th));
    glUniform1i(s.ui.uniform("uTexture"), 0);
    glUniform1i(s.ui.uniform("uBackdrop"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.backdrop->texture().id);
    // Unit 1 keeps the backdrop for the whole list; unit 0 is left active so the binds in the loop
    // change only uTexture.
    glActiveTexture(GL_TEXTURE0);
    Vec2 scale{static_cast<float>(tw) / panelSize.x, static_cast<float>(th) / panelSize.y};
    GLint fillAt = s.ui.uniform("uFill");
    GLint roundBoxAt = s.ui.uniform("uRoundBox");
    GLint roundRadiiAt = s.ui.uniform("uRoundRadii");
    // Starts empty, which differs from any value, so the first command drawn always sends its
    // corners; later ones send them only on a change.
    std::optional<RoundedClip> corners;
    for (const UiDrawCommand& c : list.commands) {
        if (c.indexCount == 0 || c.firstIndex + c.indexCount > list.indices.size()) continue;
        // Clips go from panel units to target pixels and are rounded outwards, then held inside
        // the target: at scale 2, a clip from 10.3 to 30.3 becomes pixels 20 to 61.
        int x0 = std::max(0, static_cast<int>(std::floor(c.clip.x * scale.x)));
        int y0 = std::max(0, static_cast<int>(std::floor(c.clip.y * scale.y)));
        int x1 = std::min(tw, static_cast<int>(std::ceil(c.clip.right() * scale.x)));
        int y1 = std::min(th, static_cast<int>(std::ceil(c.clip.bottom() * scale.y)));
        if (x1 <= x0 || y1 <= y0) continue;
        glScissor(x0, y0, x1 - x0, y1 - y0);
        glUniform1i(fillAt, static_cast<int>(c.fill));
        if (corners != c.corners) {
            corners = c.corners;
            const Rect& box = c.corners.box;
            const auto& r = c.corners.radii;
            if (c.corners.rounded())
                glUniform4f(roundBoxAt, box.x, box.y, box.width, box.height);
            else
                glUniform4f(roundBoxAt, 0, 0, 0, 0);
            glUniform4f(roundRadiiAt, r[0], r[1], r[2], r[3]);
        }
        bool textured = c.fill == UiFill::Texture || c.fill == UiFill::Coverage;
        // Fills without a picture, and commands whose texture is null, get the white texture, so
        // none samples what the previous command left bound.
        glBindTexture(GL_TEXTURE_2D, textured && c.texture ? c.texture.id : s.whiteTexture);
        // With an element buffer bound, the last argument is a byte offset: firstIndex 6 becomes
        // 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(c.firstIndex) * sizeof(std::uint32_t)));
        s.countDraw(c.indexCount / 3);
    }
    // Depth writes must come back on because a depth clear obeys the mask. The depth test and
    // polygon offset stay off, so a later pass that needs them has to enable them.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Runs the blur shader once along `step`, given in texture coordinates, and resolves the
// destination so that its texture can be sampled next.
void Renderer::State::blurPass(GLuint source, RenderTarget& destination, Vec2 step) {
    destination.bindForDrawing();
    glViewport(0, 0, destination.width(), destination.height());
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    blur.use();
    glUniform1i(blur.uniform("uSource"), 0);
    glUniform2f(blur.uniform("uStep"), step.x, step.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    countDraw(1);
    destination.resolve();
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Blurs across into a scratch target, then down into the destination, so neither pass samples the
// target it writes. A null source leaves the destination as it was.
void Renderer::blur(TextureRef source, RenderTarget& destination, float radius) {
    State& s = *state_;
    if (!source) return;
    s.resolveDrawn();
    int w = destination.width(), h = destination.height();
    // The scratch target is kept between calls and resized only when the destination's size
    // differs.
    if (!s.blurScratch) {
        s.blurScratch = std::make_unique<RenderTarget>(w, h, RenderTargetSettings{.samples = 0, .depth = false});
    } else if (s.blurScratch->width() != w || s.blurScratch->height() != h) {
        s.blurScratch->resize(w, h);
    }
    float spacing = std::max(radius, 0.0f) / kBlurTaps;  // destination pixels between taps
    // With radius 8 and a destination 400 pixels wide, the spacing is 2 pixels and the step 0.005.
    // A negative radius counts as 0, which gives a zero step.
    s.blurPass(source.id, *s.blurScratch, Vec2(spacing / static_cast<float>(w), 0));
    s.blurPass(s.blurScratch->texture().id, destination, Vec2(0, spacing / static_cast<float>(h)));
}

// Only records the radius; drawUi does the blurring. A second call before then replaces the first.
void Renderer::updateBackdrop(float radius) {
    state_->backdropRadius = radius;
}

TextureRef Renderer::backdrop() const {
    return state_->backdrop->texture();
}

}  // namespace vesk::render
