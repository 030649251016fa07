#include "shell/CDelayEvent.h"

int CDelayEvent::MAX_EVENT = 30;

CDelayEvent::CDelayEvent() : arrTick(30) {}

CDelayEvent& CDelayEvent::getThis() {
    static CDelayEvent table;
    return table;
}

bool CDelayEvent::isPending(int index) {
    auto& slots = getThis().arrTick;
    return index >= 0 && index < static_cast<int>(slots.size()) && slots[index].has_value();
}

int CDelayEvent::add(Entry entry, double delayMs) {
    auto& slots = getThis().arrTick;
    int index = 0;
    while (index < MAX_EVENT && isPending(index)) ++index;
    if (index >= static_cast<int>(slots.size())) slots.resize(index + 1);
    // The expiry finds its entry by the timer's id, known only once the timer is set; a timer
    // never fires inside setTimeout, so the box is filled in time.
    auto id = std::make_shared<tq::TimeoutId>(0);
    *id = tq::Clock::get().setTimeout(delayMs < 0 ? 0 : delayMs, [id] { expire(*id); });
    entry.myTimer = *id;
    slots[index] = std::move(entry);
    if (index >= MAX_EVENT - 1) MAX_EVENT += 10;
    return index;
}

int CDelayEvent::addDelayEvent(const Owner& owner, double delayMs, const std::string& name) {
    Entry e;
    e.myMC = owner.get();
    e.owner = owner;
    e.myEvNm = name;
    return add(std::move(e), delayMs);
}

int CDelayEvent::addDelayFunc(const Owner& owner, double delayMs, std::function<void()> fn) {
    Entry e;
    e.myMC = owner.get();
    e.owner = owner;
    e.myFunc = std::move(fn);
    return add(std::move(e), delayMs);
}

int CDelayEvent::addNewDelayFunc(double delayMs, std::function<void()> fn) {
    Entry e;
    e.myFunc = std::move(fn);
    return add(std::move(e), delayMs);
}

void CDelayEvent::stop(std::optional<Entry>& slot) {
    if (!slot) return;
    tq::Clock::get().clearTimeout(slot->myTimer);
    slot.reset();
}

void CDelayEvent::removeEvent(int index) {
    if (isPending(index)) stop(getThis().arrTick[index]);
}

void CDelayEvent::removeEventOf(const tq::EventDispatcher* owner) {
    auto& slots = getThis().arrTick;
    for (int i = 0; i < MAX_EVENT && i < static_cast<int>(slots.size()); ++i)
        if (slots[i] && slots[i]->myMC == owner) stop(slots[i]);
}

void CDelayEvent::clearAllEvent() {
    for (auto& slot : getThis().arrTick) stop(slot);
}

void CDelayEvent::expire(tq::TimeoutId timer) {
    auto& slots = getThis().arrTick;
    int index = 0;
    while (index < static_cast<int>(slots.size()) && !(slots[index] && slots[index]->myTimer == timer)) ++index;
    if (index == static_cast<int>(slots.size())) return;

    const Entry entry = *slots[index];
    auto owner = entry.owner.lock();
    const bool ownerGone = entry.myMC && !owner;
    if (!ownerGone) {
        if (!entry.myEvNm.empty() && owner) owner->dispatchEvent(entry.myEvNm, true);
        if (entry.myFunc) entry.myFunc();
    }
    // Emptied only after the call, so a call added from inside it takes another slot; and only
    // when the slot still holds this entry (the call may have cancelled it and a new one taken it).
    if (index < static_cast<int>(slots.size()) && slots[index] && slots[index]->myTimer == timer) slots[index].reset();
}
