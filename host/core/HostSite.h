#pragma once

#include "platform/com/Implements.h"
#include "platform/ui/ClientSite.h"

namespace desktop {
class Desktop;
}

namespace host {

// The host's container for the control: it hands the control the host's desktop and the size of its
// window, and counts what the control tells it.
class HostSite final : public com::Implements<ui::ClientSite> {
public:
    static constexpr ui::SIZE kControlSize{600, 400};

    explicit HostSite(desktop::Desktop& desktop) : desktop_(desktop) {}

    desktop::Desktop& desktop() override { return desktop_; }
    void onInvalidate() override { ++invalidations_; }
    void onModified() override { ++modifications_; }
    ui::SIZE ambientSize() override { return kControlSize; }

    int invalidations() const noexcept { return invalidations_; }
    int modifications() const noexcept { return modifications_; }

private:
    desktop::Desktop& desktop_;
    int invalidations_ = 0;
    int modifications_ = 0;
};

} // namespace host
