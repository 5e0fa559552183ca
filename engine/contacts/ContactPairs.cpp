/*
 * Reports a contact handler's exception as unhandled, labelled with object name and hook.
 */
#include "engine/contacts/ContactPairs.h"

namespace engine {

void ReportContactHandlerError(Engine& e, Component* c, const char* hook, const char* what) {
  e.ReportUnhandled(c->gameObject()->name + "." + hook, what);
}

}  // namespace engine
