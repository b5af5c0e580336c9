#pragma once

#include <QPointer>

class Country;

// A reference to a cell that reads as gone the moment the cell dies, even
// while its memory is still waiting to be reclaimed.
class CellHandle {
public:
    CellHandle() = default;
    CellHandle(Country* cell);  // a cell converts to its handle

    // The live cell, or nullptr once it has died, been removed or freed.
    Country* get() const;
    explicit operator bool() const { return get() != nullptr; }
    Country* operator->() const { return get(); }
    // The object this handle was made for while its memory exists, alive or not.
    Country* raw() const;

    bool operator==(const CellHandle& o) const;

private:
    QPointer<QObject> ptr_;
};
