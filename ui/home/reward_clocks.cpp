/*
 * Compares each timed reward's elapsed time with its wait; the test is strict, so exactly 23 hours
 * is still too early.
 */
#include "ui/home/reward_clocks.hpp"

#include "profile/user_data.hpp"

bool RewardClocks::CanClaimDaily(const UserData& user) { return user.DailyOffsetTime() > DAILY_WAIT; }

bool RewardClocks::ShowIdleRedDot(const UserData& user) { return user.IdleOffsetTime() > IDLE_WAIT; }

bool RewardClocks::CanSpinFree(const UserData& user) { return user.SpinOffsetTime() > SPIN_WAIT; }
