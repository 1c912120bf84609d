#include "search/wanted_list.h"

#include "search/internal/wanted_passwords.h"

namespace quorvel::search {

WantedList::WantedList(std::vector<std::string> passwords)
    : wanted_(std::make_unique<const internal::WantedPasswords>(internal::makeWantedPasswords(std::move(passwords)))) {}

WantedList::~WantedList() = default;
WantedList::WantedList(WantedList&&) noexcept = default;
WantedList& WantedList::operator=(WantedList&&) noexcept = default;

const std::vector<std::string>& WantedList::passwords() const {
    return wanted_->passwords;
}

}  // namespace quorvel::search
