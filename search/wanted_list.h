#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quorvel::search {

namespace internal {
struct WantedPasswords;
}

// The passwords one sweep looks for, all of one length and of printable
// ASCII, made once a sweep into the form the kernels search by.
class WantedList {
public:
    // Repeats are dropped and the rest sorted.
    explicit WantedList(std::vector<std::string> passwords);
    ~WantedList();
    WantedList(WantedList&&) noexcept;
    WantedList& operator=(WantedList&&) noexcept;

    // Sorted, without repeats: StartMatch::wanted is a place here.
    const std::vector<std::string>& passwords() const;

private:
    friend class Sweep;
    std::unique_ptr<const internal::WantedPasswords> wanted_;
};

}  // namespace quorvel::search
