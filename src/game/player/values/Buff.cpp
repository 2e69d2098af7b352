/*
 * Runs a buff's two countdowns, one to its end and one to its next firing, and applies its stacks
 * to a value. UpdateBuff advances both by the same step and reports through its two flags;
 * ApplyStacks reads the stacks and the record without changing the buff. Since a negative timer
 * means never, code that shortens a running one has to stop it at 0.
 */
#include "game/player/values/Buff.h"

#include "game/board/SmartEntity.h"
#include "game/combat/targeting/Target.h"
#include "game/core/Service.h"
#include "game/core/math/IntMath.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/units/BuffTypeVO.h"
#include "game/staticdata/records/units/SummonRecords.h"

namespace kelvos {
namespace {

// Moves a running timer by the difference between two lengths. A negative length or timer means "never".
int32_t RetimeBuffTimer(int32_t timer, int32_t oldLength, int32_t newLength) {
    // Keeps the time already spent: 3000 left of 10000 becomes 5000 when the new length is 12000.
    // A timer that stood at never starts with the whole new length.
    return newLength < 0 || timer < 0 ? newLength : std::max(timer + newLength - oldLength, 0);
}

}  // namespace

Buff::Buff(BuffTypeVO* buffType, int32_t armorTypeIndex, int32_t visualPriority)
    : BuffType(buffType),
      VisualPriority(visualPriority),
      msRemaining(buffType->Duration()),
      msToNextProc(buffType->MillisecondsToFirstProc()),
      armorTypeIndex(armorTypeIndex) {
    if (buffType->Modify() == BuffModify::Summon) {
        Details = Service::StaticDataController->Get<SummonDetailsVO>(buffType->Details());
    }
}

void Buff::AddStack() {
    const auto maxStacks = static_cast<int32_t>(BuffType->MaxStacks());
    // A maximum of 0 means no limit. At the limit no stack is added, but a refreshing buff still
    // restarts its timers below.
    if (maxStacks == 0 || StackSize < maxStacks) {
        ++StackSize;
    }
    if (BuffType->IsRefreshing()) {
        msRemaining = BuffType->Duration();
        msToNextProc = BuffType->MillisecondsToFirstProc();
    }
}

bool Buff::RemoveStack() {
    StackSize = std::max(StackSize - 1, 0);
    return StackSize == 0;
}

void Buff::UpgradeBuff(BuffTypeVO* newType) {
    const auto interval = [this](const BuffTypeVO* type) {
        // Until the first firing the running interval is the initial delay, afterwards the regular
        // one.
        return ProcCount == 0 ? type->MillisecondsToFirstProc() : type->MillisecondsPerProc();
    };
    msRemaining = RetimeBuffTimer(msRemaining, BuffType->Duration(), newType->Duration());
    msToNextProc = RetimeBuffTimer(msToNextProc, interval(BuffType), interval(newType));
    // Replaced last, since both timers above are measured against the old record.
    BuffType = newType;
}

void Buff::UpdateBuff(int32_t dt, bool& proc, bool& done) {
    proc = false;
    done = false;

    // When the buff ended, relative to the end of this step.
    int32_t overshoot = 0;
    if (msRemaining >= 0) {
        msRemaining -= dt;
        if (msRemaining <= 0) {
            done = true;
            overshoot = std::exchange(msRemaining, 0);
        }
    }

    if (msToNextProc < 0) {
        return;
    }
    msToNextProc -= dt;
    if (msToNextProc > 0) {
        return;
    }
    // Fires only if due no later than the buff's end. With 40 left and a step of 100, overshoot is
    // -60: a firing due in 30 stands at -70 and counts, one due in 50 stands at -50 and does not.
    if (msToNextProc <= overshoot) {
        proc = true;
        ++ProcCount;
    }
    const int32_t interval = BuffType->MillisecondsPerProc();
    msToNextProc += interval;
    if (interval >= 0) {
        // A step longer than the interval leaves a negative rest, which would read as never; 0
        // makes the next firing due at once. A negative interval skips this and ends the firing.
        msToNextProc = std::max(msToNextProc, 0);
    }
}

void Buff::ApplyStacks(int32_t& value, int32_t maxValue) const {
    const int32_t amount = BuffType->Values().at(armorTypeIndex);
    // Percentages compound stack by stack, truncating each time; recorded battles depend on it.
    switch (BuffType->ApplyAs()) {
        case BuffApplyAs::Relative:
            value += amount * StackSize;
            break;
        // Without stacks this gives 0, whereas AbsolutePercent then leaves the value alone.
        case BuffApplyAs::Absolute:
            value = amount * StackSize;
            break;
        case BuffApplyAs::RelativePercent:
            for (int32_t stack = 0; stack < StackSize; ++stack) {
                value += IntMath::GetPercent(amount, value);
            }
            break;
        case BuffApplyAs::AbsolutePercent:
            for (int32_t stack = 0; stack < StackSize; ++stack) {
                value = IntMath::GetPercent(amount, value);
            }
            break;
        case BuffApplyAs::RelativePercentOfMax:
            value += StackSize * IntMath::GetPercent(amount, maxValue);
            break;
        case BuffApplyAs::AbsolutePercentOfMax:
            value = StackSize * IntMath::GetPercent(amount, maxValue);
            break;
    }
}

BuffEventData::BuffEventData(Buff* buff, SmartEntity* target) : BuffObj(buff), Target(target) {}

}  // namespace kelvos
