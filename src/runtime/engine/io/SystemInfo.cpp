/*
 * Asks the system about its name, processor and memory once, at the first call of Current, and
 * then shares that one changeable record.
 */
#include "runtime/engine/io/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

namespace kelvos::engine {
namespace {

SystemInfo AskSystemAboutItself() {
    SystemInfo info;
    if (utsname names{}; uname(&names) == 0) {
        info.deviceModel = Concat(&names.sysname[0], " PC");
        info.operatingSystem = Concat(&names.sysname[0], " ", &names.release[0]);
        info.processorType = names.machine;
    }
    info.processorCount = static_cast<int32_t>(sysconf(_SC_NPROCESSORS_ONLN));
    // The product is taken in 64 bits, since bytes overflow 32: 4194304 pages of 4096 bytes,
    // shifted by 20, give 16384 megabytes.
    info.memoryMegabytes = static_cast<int32_t>((int64_t{sysconf(_SC_PHYS_PAGES)} * sysconf(_SC_PAGESIZE)) >> 20);
    return info;
}

}  // namespace

SystemInfo& SystemInfo::Current() {
    static SystemInfo info = AskSystemAboutItself();
    return info;
}

}  // namespace kelvos::engine
