/*
 * Offers the table of account actions that Actions.cpp gathers up.
 */
#pragma once

#include "server/Actions.h"

namespace kelvos::server::account_actions {

std::span<const ActionRow> Rows();

}  // namespace kelvos::server::account_actions
