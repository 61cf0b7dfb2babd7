#pragma once
// Where the monitor gets the system's interface list with its byte
// counters. The Linux source reads the kernel's counters (64-bit on a
// 64-bit system); tests use the fake of tests/support.
#include <QString>
#include <cstdint>
#include <vector>

namespace tavo::net {

struct InterfaceRow {
  QString name;               // the kernel's interface name, e.g. "lo", "eth0"
  std::uint64_t rxBytes = 0;  // bytes received (download)
  std::uint64_t txBytes = 0;  // bytes sent (upload)
};

enum class ReadStatus {
  Ok,            // rows filled, in the kernel's order
  Failed,        // this reading failed; try again next time
  NotSupported,  // the counters cannot be read at all on this system
};

class InterfaceCounterSource {
 public:
  virtual ~InterfaceCounterSource() = default;
  // Replaces rows with the current table. On anything but Ok, rows is
  // left in an unspecified state and must not be used.
  virtual ReadStatus read(std::vector<InterfaceRow>& rows) = 0;
  // How many bits the system's counters have before they wrap to 0. Where
  // they have 64, a reading lower than the one before is the interface
  // restarted, never a wrap.
  virtual int counterBits() const = 0;
};

}  // namespace tavo::net
