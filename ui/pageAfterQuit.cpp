// SPDX-License-Identifier: MIT
#include "pageAfterQuit.h"

#include "FormTexts.h"
#include "qtText.h"

#include <emscripten/val.h>

#include <string>

namespace {

using emscripten::val;

// Goes through QString to UTF-8, the encoding in which embind reads a std::string to make a
// JavaScript string.
std::string utf8(std::u16string_view text) { return toQString(text).toStdString(); }

val element(const val& document, const char* tag, std::u16string_view text) {
    // Wrapped in std::string because embind takes no bare char pointer as an argument.
    val made = document.call<val>("createElement", std::string(tag));
    // textContent takes the text literally, so a < or & in it shows as itself and makes no markup.
    made.set("textContent", utf8(text));
    return made;
}

} // namespace

void showPageAfterQuit() {
    val document = val::global("document");
    val body = document["body"];
    // Qt's own elements stay, hidden: the loader's spinner and the window's screen.
    val shown = body["children"];
    // The collection is live, but hiding an element does not remove it, so a count read once holds
    // for the whole loop.
    const int count = shown["length"].as<int>();
    for (int i = 0; i < count; ++i)
        shown[i]["style"].set("display", std::string("none"));

    val page = document.call<val>("createElement", std::string("main"));
    page.call<void>("setAttribute", std::string("lang"), std::string("zh-CN"));
    page["style"].set("margin", std::string("2em"));
    page.call<void>("appendChild", element(document, "h1", formtexts::endedPageHeading()));
    page.call<void>("appendChild", element(document, "p", formtexts::kEndedPageHint));
    // A link to the page itself starts the program again, as a reload does.
    val restart = element(document, "a", formtexts::kEndedPageRestart);
    restart.set("href", val::global("location")["href"]);
    val paragraph = document.call<val>("createElement", std::string("p"));
    paragraph.call<void>("appendChild", restart);
    page.call<void>("appendChild", paragraph);
    // Attached only now, after the loop over the body's children, which would otherwise hide this
    // page too.
    body.call<void>("appendChild", page);
    document.set("title", utf8(formtexts::endedPageHeading()));
}
