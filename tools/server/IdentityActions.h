#pragma once

#include "server/Actions.h"

// The account's bases of both sides.
namespace kelvos::server::identity_actions {

std::span<const ActionRow> Rows();

}  // namespace kelvos::server::identity_actions
