// SPDX-License-Identifier: MIT
// A small strict JSON reader for the core's tests: RFC 8259 values, strings
// checked to be UTF-8, \u escapes (surrogate pairs included) decoded to
// UTF-8. Throws std::runtime_error with the offset of the first fault.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quirsel::tests {

// Turns a JSON text into a tree of JsonValue in a single pass from left to right, and throws at
// the first thing that breaks the grammar. Parse makes a reader, whose value() looks at one byte
// to choose the method for that kind of value; arrays and objects call value() again for what they
// hold. These methods share the position at_: each starts at the first byte of its item and leaves
// at_ just past the last, while white space is skipped by the callers. The finished tree holds its
// own copies of the strings, so it does not depend on the text that was read.
struct JsonValue;
using JsonArray = std::vector<JsonValue>;
// Members in the order written; a repeated member is a fault.
using JsonObject = std::vector<std::pair<std::string, JsonValue>>;

// Arrays and objects are held by pointer because the type is still incomplete inside its own
// definition. Copying a JsonValue therefore shares its children and does not duplicate them.
struct JsonValue {
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<JsonArray>, std::shared_ptr<JsonObject>>
        value;

    bool isNull() const { return std::holds_alternative<std::nullptr_t>(value); }
    // The accessors convert nothing: asking for another kind than the one held throws
    // std::bad_variant_access, so a test should know the kind or let the exception fail it.
    bool boolean() const { return std::get<bool>(value); }
    double number() const { return std::get<double>(value); }
    const std::string &string() const { return std::get<std::string>(value); }
    const JsonArray &array() const { return *std::get<std::shared_ptr<JsonArray>>(value); }
    const JsonObject &object() const { return *std::get<std::shared_ptr<JsonObject>>(value); }
    // The member `key` of an object; a missing member throws.
    const JsonValue &operator[](std::string_view key) const
    {
        // A linear search in the order written. On a value that is no object, object() throws
        // before the search begins.
        for (const auto &[name, member] : object())
            if (name == key)
                return member;
        throw std::runtime_error("no member " + std::string(key));
    }
};

class JsonReader {
public:
    // The one value of `text`, with nothing but white space around it.
    static JsonValue Parse(std::string_view text)
    {
        JsonReader reader(text);
        reader.space();
        JsonValue value = reader.value();
        reader.space();
        // A value may end before the text does: in "1 2" the number stops after the 1, the space
        // is skipped, and the 2 is reported at offset 2.
        if (reader.at_ != text.size())
            reader.fail("text after the value");
        return value;
    }

private:
    explicit JsonReader(std::string_view text) : text_(text) {}

    [[noreturn]] void fail(const std::string &what) const
    {
        throw std::runtime_error(what + " at offset " + std::to_string(at_));
    }
    bool more() const { return at_ < text_.size(); }
    // Gives a zero byte at the end of the text, which matches no character the grammar looks for,
    // so callers need no bounds check of their own. Where a real zero byte must be told from the
    // end, more() decides.
    char peek() const { return more() ? text_[at_] : '\0'; }
    void expect(char c)
    {
        if (peek() != c)
            fail(std::string("expected '") + c + "'");
        ++at_;
    }
    void space()
    {
        while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++at_;
    }
    void word(std::string_view w)
    {
        // substr stops at the end of the text, so a cut-off "tru" compares unequal and does not
        // read beyond it.
        if (text_.substr(at_, w.size()) != w)
            fail("unknown word");
        at_ += w.size();
    }

    JsonValue value()
    {
        switch (peek()) {
        case '{':
            return object();
        case '[':
            return array();
        case '"':
            return {string()};
        case 't':
            word("true");
            return {true};
        case 'f':
            word("false");
            return {false};
        case 'n':
            word("null");
            return {nullptr};
        // Anything that starts no other kind comes here, the end of the text included, and
        // number() rejects it as "not a value".
        default:
            return {number()};
        }
    }

    JsonValue object()
    {
        auto members = std::make_shared<JsonObject>();
        expect('{');
        space();
        if (peek() == '}') {
            ++at_;
            return {members};
        }
        for (;;) {
            // After a comma another key is required, so the closing brace in {"a":1,} fails in
            // string() at offset 7.
            space();
            std::string key = string();
            for (const auto &member : *members)
                if (member.first == key)
                    fail("repeated member " + key);
            space();
            expect(':');
            space();
            members->emplace_back(std::move(key), value());
            space();
            if (peek() == ',') {
                ++at_;
                continue;
            }
            expect('}');
            return {members};
        }
    }

    JsonValue array()
    {
        auto items = std::make_shared<JsonArray>();
        expect('[');
        space();
        if (peek() == ']') {
            ++at_;
            return {items};
        }
        for (;;) {
            space();
            // After a comma a value is required: in [1,] value() meets the bracket and fails at
            // offset 3.
            items->push_back(value());
            space();
            if (peek() == ',') {
                ++at_;
                continue;
            }
            expect(']');
            return {items};
        }
    }

    double number()
    {
        const size_t start = at_;
        if (peek() == '-')
            ++at_;
        // A leading zero stands alone. In "01" the number ends after the 0, and the 1 left over is
        // rejected by the caller.
        if (peek() == '0') {
            ++at_;
        } else if (peek() >= '1' && peek() <= '9') {
            while (peek() >= '0' && peek() <= '9')
                ++at_;
        } else {
            fail("not a value");
        }
        if (peek() == '.') {
            ++at_;
            if (!(peek() >= '0' && peek() <= '9'))
                fail("no digit after the point");
            while (peek() >= '0' && peek() <= '9')
                ++at_;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (peek() == '+' || peek() == '-')
                ++at_;
            if (!(peek() >= '0' && peek() <= '9'))
                fail("no digit in the exponent");
            while (peek() >= '0' && peek() <= '9')
                ++at_;
        }
        // The checks above have already limited the slice to JSON's number grammar, so the
        // hexadecimal, "inf" and "nan" forms that stod also takes cannot reach it.
        return std::stod(std::string(text_.substr(start, at_ - start)));
    }

    unsigned hex4()
    {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = peek();
            ++at_;
            // Each digit moves the earlier ones up four bits: 20AC grows as 0x2, 0x20, 0x20A,
            // 0x20AC. At the end of the text peek() gives zero, which is no digit, and the escape
            // fails.
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= unsigned(c - 'A' + 10);
            else
                fail("bad \\u escape");
        }
        return code;
    }

    static void appendUtf8(std::string &out, unsigned code)
    {
        // The size of the code decides the number of bytes, with six bits in each byte after the
        // first. 0x20AC takes three: 0xE0 | 0x2, 0x80 | 0x02 and 0x80 | 0x2C, that is E2 82 AC.
        // The caller must have dealt with surrogates before.
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | code >> 6);
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | code >> 12);
            out += char(0x80 | (code >> 6 & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | code >> 18);
            out += char(0x80 | (code >> 12 & 0x3F));
            out += char(0x80 | (code >> 6 & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    // One UTF-8 sequence starting at a byte of 0x80 or more, copied as it is.
    void utf8(std::string &out)
    {
        const auto lead = static_cast<unsigned char>(peek());
        int follow = 0;
        unsigned code = 0;
        // 0xC0 and 0xC1 could only begin an overlong form of an ASCII character, and 0xF5 upwards
        // only codes above 0x10FFFF, so they are no lead bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            follow = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            follow = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            follow = 3;
            code = lead & 0x07;
        } else {
            fail("not UTF-8");
        }
        out += char(lead);
        ++at_;
        for (int i = 0; i < follow; ++i) {
            const auto c = static_cast<unsigned char>(peek());
            // This also catches a sequence cut off by the end of the text, as the zero from peek()
            // lacks the top bits 10.
            if ((c & 0xC0) != 0x80)
                fail("not UTF-8");
            code = code << 6 | (c & 0x3F);
            out += char(c);
            ++at_;
        }
        // The smallest code that needs each number of following bytes. E0 80 80 decodes to 0,
        // below the 0x800 for two, and is refused as overlong; ED A0 80 gives the surrogate 0xD800
        // and is refused too.
        const unsigned least[] = {0, 0x80, 0x800, 0x10000};
        if (code < least[follow] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            fail("not UTF-8");
    }

    std::string string()
    {
        std::string out;
        expect('"');
        for (;;) {
            if (!more())
                fail("unterminated string");
            const char c = peek();
            if (c == '"') {
                ++at_;
                return out;
            }
            // The cast matters where char is signed: bytes of 0x80 or more would be negative there
            // and pass for control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                fail("control character in a string");
            if (static_cast<unsigned char>(c) >= 0x80) {
                utf8(out);
                continue;
            }
            ++at_;
            if (c != '\\') {
                out += c;
                continue;
            }
            const char escaped = peek();
            ++at_;
            switch (escaped) {
            case '"':
            case '\\':
            case '/':
                out += escaped;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned code = hex4();
                // A high surrogate counts only with a low one escaped right after it. D83D and
                // DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                if (code >= 0xD800 && code <= 0xDBFF) {
                    expect('\\');
                    expect('u');
                    const unsigned low = hex4();
                    if (low < 0xDC00 || low > 0xDFFF)
                        fail("lone surrogate");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code <= 0xDFFF) {
                    fail("lone surrogate");
                }
                appendUtf8(out, code);
                break;
            }
            default:
                fail("bad escape");
            }
        }
    }

    // Only a view: the caller's text must stay alive while Parse runs.
    std::string_view text_;
    size_t at_ = 0;
};

} // namespace quirsel::tests
