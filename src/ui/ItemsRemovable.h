#pragma once

namespace zorv {

// A view with a clean-up of its own that QZDisplayUtils::removeAllItems runs
// before it takes the view out of its container.
class ItemsRemovable {
public:
    virtual ~ItemsRemovable() = default;
    virtual void removeAllItems() = 0;
};

} // namespace zorv
