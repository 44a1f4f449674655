// Built once per case by the EventNameCompile tests: only the spelt case may
// compile; every other case names an event or a view in a way the compiler
// must refuse.
#include "model/Constants.h"
#include "model/EventConstants.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"

using namespace zorv;

// The parameters stand for values known only at run time, so the compiler cannot judge the text in
// read. The function exists to be compiled; the build defines one EVENT_NAME_CASE_ macro, which
// picks the branch.
void check(QObject* target, QObject* owner, const QString& read) {
    auto& d = EventDispatcher::instance();
    auto handler = [](Event&) {};
#if defined(EVENT_NAME_CASE_spelt)
    // The accepted forms: a named constant for listening and sending, a run-time text turned into
    // a name through fromRuntime, and a found view compared with a constant.
    d.addEventListener(target, EventConstants::EVENT_SLIDE_ITEM_SECTION_CHANGE, owner,
                       QStringLiteral("key"), handler);
    d.dispatchEvent(target, UIEvent(EventConstants::EVENT_SLIDE_ITEM_SECTION_CHANGE, true));
    d.dispatchEvent(target, Event(EventName::fromRuntime(read)));
    (void)(ViewName::find(read) == Constants::STR_VIEW_EDITOR);
#elif defined(EVENT_NAME_CASE_misspelt_constant)
    // Says SELECTION where the accepted case says SECTION, so the constant itself must be unknown
    // to the compiler.
    d.addEventListener(target, EventConstants::EVENT_SLIDE_ITEM_SELECTION_CHANGE, owner,
                       QStringLiteral("key"), handler);
#elif defined(EVENT_NAME_CASE_literal_listener)
    // A bare literal must not convert to an event name by itself.
    d.addEventListener(target, "slideItemSelectoinChange", owner, QStringLiteral("key"), handler);
#elif defined(EVENT_NAME_CASE_literal_event)
    // Wrapping the text in a QString must not help either.
    d.dispatchEvent(target, UIEvent(QStringLiteral("slideItemSelectoinChange"), true));
#elif defined(EVENT_NAME_CASE_string_query)
    (void)d.hasEventListener(target, read);
#elif defined(EVENT_NAME_CASE_name_outside_table)
    // Building a name directly from a text is refused, which leaves the constants and fromRuntime
    // as the ways in.
    d.dispatchEvent(target, Event(EventName(QStringLiteral("slideItemSelectoinChange"))));
#elif defined(EVENT_NAME_CASE_runtime_literal)
    // fromRuntime takes the QString above but must refuse a literal, since a text known while
    // compiling belongs among the constants.
    d.dispatchEvent(target, Event(EventName::fromRuntime("slideItemSelectoinChange")));
#elif defined(EVENT_NAME_CASE_view_outside_table)
    (void)ViewName(QStringLiteral("editorVeiw"));
#elif defined(EVENT_NAME_CASE_view_literal_find)
    (void)ViewName::find("editorVeiw");
#else
#error "no case chosen"
#endif
}
