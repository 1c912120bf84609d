#pragma once

#include <memory>

#include "search/types.h"

namespace quorvel::search {

namespace internal {
struct WantedPasswords;
}

// The passwords one sweep looks for, all of one length and of printable
// ASCII, made once a sweep into the form the kernels search by: the rows
// themselves are its tree, so it holds no copy of them. It refers to the
// rows, which must outlive it.
class WantedList {
public:
    explicit WantedList(PasswordRows passwords);
    ~WantedList();
    WantedList(WantedList&&) noexcept;
    WantedList& operator=(WantedList&&) noexcept;

    // StartMatch::wanted is a row here.
    const PasswordRows& passwords() const;

private:
    friend class Sweep;
    std::unique_ptr<const internal::WantedPasswords> wanted_;
};

}  // namespace quorvel::search
