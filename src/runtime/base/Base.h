#pragma once

// The vocabulary of every source file. The build precompiles this header and includes it first.

#include <algorithm>
#include <array>
#include <cmath>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/core.h>

#include "runtime/base/Color.h"
#include "runtime/base/Containers.h"
#include "runtime/base/Cookie.h"
#include "runtime/base/Crypto.h"
#include "runtime/base/DateTime.h"
#include "runtime/base/Delegate.h"
#include "runtime/base/Enum.h"
#include "runtime/base/Files.h"
#include "runtime/base/Format.h"
#include "runtime/base/Geometry.h"
#include "runtime/base/Numbers.h"
#include "runtime/base/Object.h"
#include "runtime/base/Ref.h"
#include "runtime/base/RuntimeLog.h"
#include "runtime/base/ScopeGuard.h"
#include "runtime/base/Text.h"
#include "runtime/base/TypeId.h"
