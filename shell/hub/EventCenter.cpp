/*
 * Holds the shared listener table and the checks that the header's templates run before changing
 * it. AddListener and RemoveListener call their check first, so a signature error is thrown while
 * the table is still untouched. A hook registered at start-up empties the table through the
 * engine's reset.
 */
#include "shell/hub/EventCenter.h"

#include "engine/core/Engine.h"

std::map<EventInfo, EventCenter::Stored> EventCenter::m_EventTable;

namespace {
// Every engine starts with an empty table: listeners of an earlier engine are gone with it.
const bool kResetHook = (engine::Engine::AddResetHook([] { EventCenter::ResetForNewEngine(); }), true);
}

std::string EventInfoName(EventInfo e) {
  switch (e) {
    case EventInfo::NONE: return "NONE";
    case EventInfo::OnTranslationToHome: return "OnTranslationToHome";
    case EventInfo::HideExitCanvas: return "HideExitCanvas";
    case EventInfo::ShowToast: return "ShowToast";
    case EventInfo::OnRefreshMainLayout: return "OnRefreshMainLayout";
    case EventInfo::OnTranslationToPL: return "OnTranslationToPL";
  }
  return std::to_string((int)e);
}

std::string EventCenter::Format(std::string p, std::initializer_list<std::string> args) {
  int i = 0;
  for (auto& a : args) {
    // Only the first occurrence of each placeholder is replaced; one without an argument stays in
    // the text.
    std::string ph = "{" + std::to_string(i++) + "}";
    auto pos = p.find(ph);
    if (pos != std::string::npos) p.replace(pos, ph.size(), a);
  }
  return p;
}

void EventCenter::OnListenerAdding(EventInfo eventType, std::type_index sig, const std::string& name) {
  auto it = m_EventTable.find(eventType);
  if (it == m_EventTable.end()) return;
  // Removing the last listener leaves the key with an empty value that has no signature, so the
  // event may then take a different one.
  if (it->second.empty()) return;
  if (it->second.sig != sig)
    throw EventCenterError(Format("尝试为事件{0}添加不同类型的委托，当前事件所对应的委托类型为{1}，要添加的委托类型为{2}。",
                                  {EventInfoName(eventType), it->second.typeName, name}));
}

void EventCenter::OnListenerRemoving(EventInfo eventType, std::type_index sig, const std::string& name) {
  auto it = m_EventTable.find(eventType);
  if (it == m_EventTable.end()) throw EventCenterError(Format("移除事件错误，没有事件{0}", {EventInfoName(eventType)}));
  // RemoveListener uses the stored callback without a null check, so empty and mismatched values
  // must both throw here.
  if (it->second.empty()) throw EventCenterError(Format("移除监听错误：事件{0}没有对应的委托", {EventInfoName(eventType)}));
  if (it->second.sig != sig)
    throw EventCenterError(Format("移除监听错误：事件{0}移除了不同类型的委托，当前委托类型为{1},被移除委托类型为{2}。",
                                  {EventInfoName(eventType), it->second.typeName, name}));
}
