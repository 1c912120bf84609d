#include "cli/generate_format.h"

#include <string_view>

#include "engine/output_text.h"

namespace quorvel::cli {

std::string generatedText(OutputForm form, const char* outputText, std::int32_t length) {
    return form == OutputForm::OnePerLine ? passwordsOnePerLine(outputText, length) : std::string(outputText) + "\n";
}

std::string passwordsOnePerLine(const char* outputText, std::int32_t length) {
    const std::string_view text = outputText;
    const std::size_t stride = static_cast<std::size_t>(length) + (sizeof engine::PasswordSeparator - 1);
    std::string lines;
    for (std::size_t start = 0; start + stride <= text.size(); start += stride) {
        lines += text.substr(start, static_cast<std::size_t>(length));
        lines += '\n';
    }
    return lines;
}

}  // namespace quorvel::cli
