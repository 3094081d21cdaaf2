/*
 * Builds the element tree by recursive descent over one read position. read() checks every byte,
 * takes the prolog and calls readElement(), which reads the attributes and then the content, where
 * each child calls readElement() again. The readers of elements, comments, instructions and
 * references start at the first character of their construct and on success leave the position
 * just past it. A failure stores its message and place and returns false, which callers pass up
 * until read() drops the tree. The reader holds only a view, so the text must outlive it.
 */
#include "engine/net/XmlReader.h"

#include <algorithm>

#include "engine/core/Utf8Sequence.h"

namespace engine {

namespace {

constexpr const char* invalidToken = "not well-formed (invalid token)";

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Names as far as feeds need them: ASCII letters, '_' and ':' first, then
// digits, '.' and '-' too; any character past ASCII counts as a letter.
bool isNameStart(char c) {
    // As a plain char a byte past ASCII may be negative, which would break the comparison with
    // 0x80. Since each byte of a longer UTF-8 sequence passes, such a character is taken whole.
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte == '_' ||
           byte == ':' || byte >= 0x80;
}

bool isNameChar(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// Leaves out the control characters except tab, line feed and carriage return, and also the
// surrogates, 0xFFFE and 0xFFFF.
bool isXmlChar(char32_t point) {
    return point == 0x9 || point == 0xA || point == 0xD || (point >= 0x20 && point <= 0xD7FF) ||
           (point >= 0xE000 && point <= 0xFFFD) || (point >= 0x10000 && point <= 0x10FFFF);
}

// Expects a point that isXmlChar() accepted, so surrogates and values past 0x10FFFF don't arrive
// here. For example 0xE9 takes the second branch: 0xC0 | 3 gives 0xC3 and 0x80 | 0x29 gives 0xA9.
void appendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// The first byte that is no XML character in UTF-8, or the text's size.
std::size_t firstInvalid(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        char32_t point = 0;
        const std::size_t length = utf8Sequence(text, at, point);
        // The length is tested first, as a length of 0 would also keep the loop from moving on.
        if (length == 0 || !isXmlChar(point)) return at;
        at += length;
    }
    return text.size();
}

}  // namespace

// Lines end at \n, \r\n or a lone \r; columns count characters from 1.
bool XmlReader::fail(const std::string& why, std::size_t at) {
    int line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < at && i < text_.size(); ++i) {
        const char c = text_[i];
        if (c == '\n' || (c == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++column;
        }
    }
    error_ = why + " at line " + std::to_string(line) + ", column " + std::to_string(column);
    // Lets callers write "return fail(...)".
    return false;
}

std::unique_ptr<XmlNode> XmlReader::read() {
    error_.clear();
    at_ = 0;
    // Done before anything else, so the later steps can go byte by byte without meeting a broken
    // sequence or a forbidden character.
    if (const std::size_t bad = firstInvalid(text_); bad < text_.size()) {
        fail(invalidToken, bad);
        return nullptr;
    }
    if (startsWith("\xEF\xBB\xBF")) at_ += 3;
    // The character after "<?xml" decides: "<?xml-stylesheet" is an ordinary processing
    // instruction and is left to readMisc().
    if (startsWith("<?xml") && at_ + 5 < text_.size() &&
        (isSpace(text_[at_ + 5]) || text_[at_ + 5] == '?')) {
        if (!readDeclaration()) return nullptr;
    }
    // readMisc() clears the flag at the first thing it doesn't take. A document type there sets it
    // again, because space, comments and instructions may follow before the root.
    bool misc = true;
    while (misc) {
        if (!readMisc(misc)) return nullptr;
        if (!misc && startsWith("<!DOCTYPE")) {
            if (!readDoctype()) return nullptr;
            misc = true;
        }
    }
    // Must come before the look at text_[at_], which needs a character to be there.
    if (atEnd()) {
        failHere("no element found");
        return nullptr;
    }
    if (text_[at_] != '<') {
        failHere(invalidToken);
        return nullptr;
    }
    auto root = std::make_unique<XmlNode>();
    if (!readElement(*root, 1)) return nullptr;
    // After the root the same space, comments and instructions may follow; whatever stops this
    // loop before the end is refused.
    for (misc = true; misc;) {
        if (!readMisc(misc)) return nullptr;
    }
    if (!atEnd()) {
        failHere("junk after document element");
        return nullptr;
    }
    return root;
}

bool XmlReader::skipSpace() {
    // The answer tells whether space was there, which readAttributes() and readDoctype() use where
    // a separator is required.
    const std::size_t from = at_;
    while (!atEnd() && isSpace(text_[at_])) ++at_;
    return at_ > from;
}

bool XmlReader::readName(std::string& name) {
    // On failure neither the position nor `name` changes.
    if (atEnd() || !isNameStart(text_[at_])) return false;
    const std::size_t from = at_;
    while (!atEnd() && isNameChar(text_[at_])) ++at_;
    name.assign(text_.substr(from, at_ - from));
    return true;
}

// Space, a comment or a processing instruction; `read` false at anything else.
bool XmlReader::readMisc(bool& read) {
    read = true;
    if (skipSpace()) return true;
    if (startsWith("<!--")) return readComment();
    if (startsWith("<?")) return readProcessingInstruction();
    read = false;
    return true;
}

bool XmlReader::readDeclaration() {
    // The contents are skipped unread, so a declared encoding has no effect: the text has already
    // been checked as UTF-8.
    const std::size_t end = text_.find("?>", at_);
    if (end == std::string_view::npos) return failHere("unclosed token");
    at_ = end + 2;
    return true;
}

bool XmlReader::readComment() {
    // The search starts past "<!--", so the opening hyphens can't also close the comment.
    const std::size_t end = text_.find("--", at_ + 4);
    if (end == std::string_view::npos) return failHere("unclosed token");
    // The first "--" must be the one that closes: "<!-- a -- b -->" is refused at the hyphens
    // after "a".
    if (end + 2 >= text_.size() || text_[end + 2] != '>') return fail(invalidToken, end);
    at_ = end + 3;
    return true;
}

bool XmlReader::readProcessingInstruction() {
    const std::size_t from = at_;
    at_ += 2;
    std::string target;
    if (!readName(target)) return fail(invalidToken, at_);
    // The target "xml" is reserved in any mix of cases, so "<?XML" is refused as well.
    std::string lower = target;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    if (lower == "xml") return fail("XML or text declaration not at start of entity", from);
    const std::size_t end = text_.find("?>", at_);
    if (end == std::string_view::npos) return fail("unclosed token", from);
    at_ = end + 2;
    return true;
}

// A document type with its name alone; an outside DTD (which is never read)
// or an internal subset (which could declare entities) is refused.
bool XmlReader::readDoctype() {
    // Skips the nine characters of "<!DOCTYPE", which the caller has matched.
    at_ += 9;
    std::string name;
    if (!skipSpace() || !readName(name)) return failHere(invalidToken);
    skipSpace();
    if (startsWith("SYSTEM") || startsWith("PUBLIC")) {
        return failHere("document is not standalone");
    }
    if (startsWith("[")) return failHere("entity declarations are not accepted");
    if (atEnd() || text_[at_] != '>') return failHere(invalidToken);
    ++at_;
    return true;
}

bool XmlReader::readElement(XmlNode& node, int depth) {
    // The caller has seen the '<' here. The place is kept for errors about entities in this tag's
    // attributes, and has served its purpose before a child overwrites it.
    tagStart_ = at_++;
    if (!readName(node.name)) return failHere(invalidToken);
    bool empty = false;
    if (!readAttributes(node)) return false;
    if (startsWith("/>")) {
        empty = true;
        at_ += 2;
    } else {
        // readAttributes() succeeds only at "/>" or ">", so this character is the '>'.
        ++at_;
    }
    // The root has depth 1, so a limit of 64 refuses the 65th level, even for an empty element.
    // Checking before readContent() also bounds the recursion.
    if (depth > maxDepth_)
        return failHere("elements nested deeper than " + std::to_string(maxDepth_));
    return empty || readContent(node, depth);
}

// Up to the end of the start tag ("/>" or ">", not taken).
bool XmlReader::readAttributes(XmlNode& node) {
    for (;;) {
        const bool spaced = skipSpace();
        if (atEnd()) return failHere("unclosed token");
        if (startsWith("/>") || text_[at_] == '>') return true;
        const std::size_t nameAt = at_;
        std::string name;
        // Space is required before each attribute, so a="1"b="2" is refused at the b.
        if (!spaced || !readName(name)) return failHere(invalidToken);
        skipSpace();
        if (atEnd() || text_[at_] != '=') return failHere(invalidToken);
        ++at_;
        skipSpace();
        std::string value;
        if (!readAttributeValue(value)) return false;
        const bool repeated =
            std::any_of(node.attributes.begin(), node.attributes.end(),
                        [&name](const auto& attribute) { return attribute.first == name; });
        // Reported at the start of the repeated name, though found only after its value was read.
        if (repeated) return fail("duplicate attribute", nameAt);
        node.attributes.emplace_back(std::move(name), std::move(value));
    }
}

// Each space character, and each line end, of a value becomes one space.
bool XmlReader::readAttributeValue(std::string& value) {
    if (atEnd() || (text_[at_] != '"' && text_[at_] != '\'')) return failHere(invalidToken);
    const char quote = text_[at_++];
    for (;;) {
        if (atEnd()) return failHere("unclosed token");
        const char c = text_[at_];
        if (c == quote) {
            ++at_;
            return true;
        }
        if (c == '<') return failHere(invalidToken);
        // A decoded character goes straight into the value: "&#10;" stays a line feed, while a
        // line feed written as such becomes a space.
        if (c == '&') {
            inAttribute_ = true;
            const bool read = readReference(value);
            inAttribute_ = false;
            if (!read) return false;
            continue;
        }
        // Steps over the \r while `c` still holds it, so \r\n yields one space rather than two.
        if (c == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
        value += isSpace(c) ? ' ' : c;
        ++at_;
    }
}

bool XmlReader::readContent(XmlNode& node, int depth) {
    // Takes the characters decoded from references in text, which are checked but not kept.
    std::string ignored;
    for (;;) {
        if (atEnd()) return failHere("no element found");
        if (startsWith("</")) return readEndTag(node.name);
        if (startsWith("<!--")) {
            if (!readComment()) return false;
        } else if (startsWith("<![CDATA[")) {
            if (!readCdata()) return false;
        } else if (startsWith("<?")) {
            if (!readProcessingInstruction()) return false;
        } else if (text_[at_] == '<') {
            // Other markup has been ruled out above, so this must be a child. Something like
            // "<!ENTITY" also lands here and fails, as '!' can't start a name.
            auto child = std::make_unique<XmlNode>();
            if (!readElement(*child, depth + 1)) return false;
            node.children.push_back(std::move(child));
        } else if (text_[at_] == '&') {
            if (!readReference(ignored)) return false;
        } else if (startsWith("]]>")) {
            // Text may not contain "]]>" outside a CDATA section.
            return failHere(invalidToken);
        } else {
            ++at_;
        }
    }
}

bool XmlReader::readCdata() {
    const std::size_t end = text_.find("]]>", at_);
    if (end == std::string_view::npos) return failHere("unclosed CDATA section");
    at_ = end + 3;
    return true;
}

bool XmlReader::readEndTag(const std::string& name) {
    at_ += 2;
    const std::size_t nameAt = at_;
    std::string end;
    if (!readName(end)) return failHere(invalidToken);
    // Must match the innermost open element, whose name readContent() passes in. "<a></b>" fails
    // at the b, column 6.
    if (end != name) return fail("mismatched tag", nameAt);
    skipSpace();
    if (atEnd() || text_[at_] != '>') return failHere(invalidToken);
    ++at_;
    return true;
}

// &lt; &gt; &amp; &quot; &apos; and character references; any other entity is
// undefined, since no declaration is ever read.
bool XmlReader::readReference(std::string& out) {
    const std::size_t from = at_;
    const std::size_t end = text_.find(';', at_);
    if (end == std::string_view::npos) return failHere(invalidToken);
    // The text between '&' and ';'. In "a & b;" it is " b", which the checks further down refuse
    // for its space.
    const std::string_view body = text_.substr(at_ + 1, end - at_ - 1);
    at_ = end + 1;
    if (body.starts_with('#')) {
        const bool hex = body.size() > 1 && body[1] == 'x';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        // Eight digits at most, leading zeros included, keep the sum below within 32 bits: the
        // largest are 99999999 and 0xFFFFFFFF.
        if (digits.empty() || digits.size() > 8) return fail(invalidToken, from);
        char32_t point = 0;
        for (const char c : digits) {
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0) return fail(invalidToken, from);
            // For "&#x41;" this gives 4, then 4 * 16 + 1 = 65, the letter A.
            point = point * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        }
        if (!isXmlChar(point)) return fail("reference to invalid character number", from);
        appendUtf8(out, point);
        return true;
    }
    static constexpr std::pair<std::string_view, char> named[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [name, character] : named) {
        if (body == name) {
            out += character;
            return true;
        }
    }
    // Tells a malformed reference from a well-formed one that names an unknown entity, as the two
    // have different errors.
    for (const char c : body) {
        if (!isNameChar(c)) return fail(invalidToken, from);
    }
    if (body.empty() || !isNameStart(body[0])) return fail(invalidToken, from);
    return fail("undefined entity", inAttribute_ ? tagStart_ : from);
}

}  // namespace engine
