#pragma once

#include "platform/com/Types.h"
#include "platform/ui/Dialog.h"

#include <functional>
#include <string>

namespace ui {
class ProgressCtrl;
}

namespace views {

// The wait dialog's window (template 246): a caption, a heading, an optional looping animation, a body
// of two lines and an optional progress bar. What is not wanted is hidden and the window shrinks by its
// height, then the window centres itself on its owner.
class CAnimDialog : public ui::Dialog {
public:
    explicit CAnimDialog(desktop::Desktop& desktop);
    // The window with a Cancel button (template 296), which runs `onCancel` each time it is pressed.
    CAnimDialog(desktop::Desktop& desktop, std::function<void()> onCancel);

    // Kept, and put on screen at once when the window exists (the caption, control 251, control 252).
    void SetTitle(std::u16string title);
    void SetHeading(std::u16string heading);
    void SetBody(std::u16string body);
    // These take effect when the window is made.
    void SetAnimationResource(com::UINT resource) { animationResource_ = resource; }
    void SetShowProgress(bool show) { showProgress_ = show; }
    void SetProgressTotal(com::DWORD total) { progressTotal_ = total; }

    const std::u16string& title() const noexcept { return title_; }
    const std::u16string& heading() const noexcept { return heading_; }
    const std::u16string& body() const noexcept { return body_; }
    com::UINT animationResource() const noexcept { return animationResource_; }
    bool showProgress() const noexcept { return showProgress_; }
    com::DWORD progressTotal() const noexcept { return progressTotal_; }
    // Null while the window does not exist.
    ui::ProgressCtrl* progressBar() const;

protected:
    ui::BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    void centreOnOwner();

    std::u16string body_;
    std::u16string heading_;
    com::UINT animationResource_ = 0; // 0: no animation
    std::u16string title_;
    com::DWORD progressTotal_ = 0;
    bool showProgress_ = false;
    std::function<void()> onCancel_; // empty: the window has no Cancel button
};

} // namespace views
