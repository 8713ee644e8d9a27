#pragma once

#include "platform/com/Types.h"
#include "platform/win/Types.h"
#include "views/AnimDialog.h"

#include <memory>
#include <string>

namespace phone {
class TransferCancel;
}

namespace desktop {
class Desktop;
}

namespace views {

// The wait dialog an operation keeps on its stack while a phone call runs: it says what the control is
// doing, in a modeless window that exists from Show to Close (or the end of the handle). Everything but
// Open and Show does nothing while there is no window.
class CWaitDialog {
public:
    // Animation kinds: reading from the phone, writing to it and commands, deleting a directory tree, and
    // no animation. Any other kind plays the general clip.
    static constexpr com::LONG animateRead = 0;
    static constexpr com::LONG animateWrite = 1;
    static constexpr com::LONG animateDeleteTree = 2;
    static constexpr com::LONG noAnimation = 4;

    enum class Display { now, later };
    enum class ProgressBar { hidden, shown };

    // The clip that an animation kind plays; 0 for none.
    static com::UINT animationResource(com::LONG kind);

    // `owner` is the window the dialog centres on: the thread's main window, or none.
    explicit CWaitDialog(desktop::Desktop& desktop, win::HWND owner = nullptr);
    ~CWaitDialog();
    CWaitDialog(const CWaitDialog&) = delete;
    CWaitDialog& operator=(const CWaitDialog&) = delete;

    // Loads the three texts from the string table and keeps the kind and the progress choice; shows the
    // dialog when asked to now.
    void Open(com::LONG animationKind, com::UINT titleId, com::UINT headingId, com::UINT bodyId, Display display,
              ProgressBar progress);
    void Open(com::LONG animationKind, com::UINT titleId, const std::u16string& heading, com::UINT bodyId,
              Display display, ProgressBar progress);
    // Before the window is made: it gets a Cancel button. Pressing it requests the cancel that cancel()
    // hands the transfer, once; the button then shows "Cancelling..." and cannot be pressed again.
    void offerCancel();
    // Null unless a Cancel was offered.
    const std::shared_ptr<phone::TransferCancel>& cancel() const noexcept { return cancel_; }
    bool cancelRequested() const noexcept;
    // What the pressed button says instead, e.g. that the file under way is being finished.
    void SetCancelledText(com::UINT textId);
    // A left click on the Cancel button (its release presses it), in the window's client coordinates;
    // false for any other click, which is left to be dropped.
    bool takesClick(const win::MSG& click);

    // Gives an existing dialog the focus; otherwise makes the window, which is visible at once.
    void Show();

    void SetHeading(const std::u16string& heading);
    void SetBody(com::UINT bodyId);
    // The bar, when shown, gets the range 0 to `total` and starts again at 0.
    void SetProgressTotal(com::DWORD total);
    // Only while the bar is shown.
    void SetProgressPosition(com::DWORD position);
    // Posts the window a close message, for when a message box is about to come.
    void CloseRequest();
    // Destroys the window; what fails while it goes is swallowed.
    void Close();

    CAnimDialog* dialog() const noexcept { return dialog_.get(); }
    const std::u16string& title() const noexcept { return title_; }
    const std::u16string& heading() const noexcept { return heading_; }
    const std::u16string& body() const noexcept { return body_; }
    com::LONG animationKind() const noexcept { return animationKind_; }

private:
    desktop::Desktop& desktop_;
    win::HWND owner_;
    std::unique_ptr<CAnimDialog> dialog_;
    std::u16string title_;
    std::u16string heading_;
    std::u16string body_;
    com::LONG animationKind_ = noAnimation;
    bool showProgress_ = false;
    std::shared_ptr<phone::TransferCancel> cancel_;
    com::UINT cancelledTextId_;
};

} // namespace views
