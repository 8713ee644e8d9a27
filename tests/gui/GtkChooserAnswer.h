#pragma once

#include <wx/timer.h>

#include <string>

namespace guitest {

// Answers GTK's application chooser once it is on the screen, from inside whatever loop runs then: keeps
// the content type it offers applications for, and answers it with OK (the application it has selected)
// or Cancel.
class GtkChooserAnswer : public wxTimer {
public:
    enum class Button { ok, cancel };
    explicit GtkChooserAnswer(Button button) : button_(button) { Start(50); }
    void Notify() override;

    bool answered() const { return answered_; }
    const std::string& contentType() const { return contentType_; }

private:
    Button button_;
    bool answered_ = false;
    std::string contentType_;
};

} // namespace guitest
