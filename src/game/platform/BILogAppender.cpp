#include "game/platform/BILogAppender.h"

namespace kelvos {

void BILogAppender::AddLogMessage(const LogEntry&) {
    NotBuilt();
}

}  // namespace kelvos
