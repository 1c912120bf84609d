#include "find/password_list.h"

#include "engine/settings.h"

namespace quorvel::find {

PasswordList::PasswordList() {
    for (std::size_t length = 0; length <= static_cast<std::size_t>(engine::MaxLength); ++length) {
        byLength_.emplace_back(length);
    }
}

void PasswordList::add(std::string_view password) {
    byLength_[password.size()].append(password.data(), static_cast<std::uint32_t>(count_));
    ++count_;
}

PasswordList listOf(const std::vector<std::string>& passwords) {
    PasswordList list;
    for (const std::string& password : passwords) {
        list.add(password);
    }
    return list;
}

}  // namespace quorvel::find
