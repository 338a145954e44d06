#pragma once
/// The kept scene object behind each app-wide message form: it opens the form's layout document above every
/// window, lives across scene changes, and tells its form when it has started. A form asks for its host once; the
/// requests made before the host starts wait in the form's own state.

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/document.h"

namespace vesk::ui {

class PopupHost : public scene::Component {
public:
    using Started = std::function<void(Document&)>;
    PopupHost(std::string layoutPath, std::string name, int sortingOrder, Started started)
        : layoutPath_(std::move(layoutPath)),
          name_(std::move(name)),
          sortingOrder_(sortingOrder),
          started_(std::move(started)) {}

    /// Makes a kept object with a host; null when no world runs (the request then waits for a later call).
    static scene::SceneObject* create(std::string objectName, std::string layoutPath, int sortingOrder,
                                      Started started);

protected:
    void start() override;
    void onDestroy() override;

private:
    std::string layoutPath_, name_;
    int sortingOrder_;
    Started started_;
    Handle<Document> document_;
};

/// Sorting orders of the forms: above every window and the loading overlay.
inline constexpr int kAlertSortingOrder = 100;
inline constexpr int kPopupWindowSortingOrder = 110;
inline constexpr int kPopupMessageSortingOrder = 120;

}  // namespace vesk::ui
