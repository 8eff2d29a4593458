#pragma once
// The shell controls link to each other both ways: a control given a
// partner tells it of itself, the partner it had forgets it, and each is
// told when the other goes.

#include <utility>

namespace vk {

// self's field takes partner; back/setBack read and set the partner's link
// to controls of self's kind.
template <class Self, class Partner>
void LinkShellControls(Self* self, Partner*& field, Partner* partner, Self* (Partner::*back)() const,
                       void (Partner::*setBack)(Self*)) {
    if (field == partner)
        return;
    Partner* previous = std::exchange(field, partner);
    if (previous) {
        previous->RemoveFreeNotification(self);
        if ((previous->*back)() == self)
            (previous->*setBack)(nullptr);
    }
    if (partner) {
        partner->FreeNotification(self);
        (partner->*setBack)(self);
    }
}

} // namespace vk
