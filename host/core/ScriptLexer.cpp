/*
 * Cuts a line into words in one pass, with `at` as the position of the next unread character; an
 * empty or blank line gives no tokens.
 */
#include "host/core/ScriptLexer.h"

#include "host/core/ScriptError.h"

namespace host {
namespace {

// The carriage return counts as a blank, so a line with a CRLF ending does not leave a stray
// character in its last word.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

} // namespace

std::vector<ScriptToken> tokenizeLine(std::string_view line)
{
    std::vector<ScriptToken> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        if (isBlank(line[at])) {
            ++at;
            continue;
        }
        if (line[at] == '#')
            break;
        ScriptToken token;
        if (line[at] == '"') {
            token.quoted = true;
            ++at;
            for (;;) {
                if (at == line.size())
                    throw ScriptError("the text \"" + token.text + " has no closing quote");
                if (line[at] == '"') {
                    // Two quotes in a row add one and stay inside the text. A single one ends it,
                    // and no blank need follow: "a"b gives the two tokens a and b.
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        token.text += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                token.text += line[at++];
            }
        } else {
            // Inside such a word quotes and # are plain characters: path="a b" gives the words
            // path="a and b".
            while (at < line.size() && !isBlank(line[at]))
                token.text += line[at++];
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

} // namespace host
