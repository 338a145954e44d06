#pragma once
/// A layout document on the screen for as long as its scene object lives: opened when the object wakes, taken off
/// when it is destroyed (with its scene, for a scene's own screens).

#include <string>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/document.h"

namespace vesk {

class UiDocumentView : public scene::Component {
public:
    /// `path` is a layout under the asset folder ("ui/dev/engine.xml").
    UiDocumentView(std::string path, std::string name, int sortingOrder = 0)
        : path_(std::move(path)), name_(std::move(name)), sortingOrder_(sortingOrder) {}

    /// Null before the object wakes, without a screen, or when the layout failed to load (which is logged).
    ui::Document* document() const { return document_.get(); }

protected:
    void awake() override;
    void onDestroy() override;

private:
    std::string path_, name_;
    int sortingOrder_;
    Handle<ui::Document> document_;
};

}  // namespace vesk
