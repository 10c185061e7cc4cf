/*
 * Translates cell texts to and from the escaped form used in sheet parts. Both directions walk the
 * bytes once and share `escape_at` to decide what counts as an escape.
 */
#include "workbook/cell_text.h"

#include <cstdio>
#include <cstdlib>

namespace fractonix {

namespace {

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// The bound covers all seven characters, so an escape cut off by the end of the text counts as
// plain text.
bool escape_at(std::string_view text, std::size_t i)
{
    return i + 6 < text.size() && text[i] == '_' && text[i + 1] == 'x' && is_hex(text[i + 2]) &&
           is_hex(text[i + 3]) && is_hex(text[i + 4]) && is_hex(text[i + 5]) && text[i + 6] == '_';
}

// Four hex digits reach 0xFFFF at most, so three bytes are enough. 0xB0 takes the two-byte branch
// and gives C2 B0.
void append_utf8(std::string& out, unsigned code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string encode_cell_text(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A typed "_x0041_" goes out as "_x005F_x0041_"; left alone, it would come back as "A".
        if (escape_at(text, i)) {
            out += "_x005F_"; // the underscore alone; the rest follows as typed
        } else if (c < 0x20 && c != '\t' && c != '\n') {
            // Seven characters and the terminating null fill the buffer exactly.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "_x%04X_", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string decode_cell_text(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (escape_at(text, i)) {
            const std::string hex(text.substr(i + 2, 4));
            append_utf8(out, static_cast<unsigned>(std::strtoul(hex.c_str(), nullptr, 16)));
            // Together with the loop's own step this passes the whole escape. The decoded
            // character is not looked at again, so "_x005F_x0041_" yields "_x0041_" and not "A".
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace fractonix
