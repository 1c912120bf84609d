#include "search/wanted_list.h"

#include "search/internal/wanted_passwords.h"

namespace quorvel::search {

WantedList::WantedList(PasswordRows passwords)
    : wanted_(std::make_unique<const internal::WantedPasswords>(internal::makeWantedPasswords(passwords))) {}

WantedList::~WantedList() = default;
WantedList::WantedList(WantedList&&) noexcept = default;
WantedList& WantedList::operator=(WantedList&&) noexcept = default;

const PasswordRows& WantedList::passwords() const {
    return wanted_->rows;
}

}  // namespace quorvel::search
