/*
 * Looks up the installed pointer at each call, so a hook assigned or cleared mid-run takes effect
 * from the next call.
 */
#include "link/transfer_hooks.h"

namespace tz {
namespace {

template <typename T>
T& Or(T* installed) {
  // One per interface type, built on first fallback; T itself is instantiated, so it can have no
  // pure virtual methods.
  static T headless;
  return installed ? *installed : headless;
}

}  // namespace

TransferProgress& TransferHooks::Progress() { return Or(progress); }
PasswordPrompt& TransferHooks::Password() { return Or(password); }
DataKindPrompt& TransferHooks::DataKinds() { return Or(dataKinds); }
TransferCodec& TransferHooks::Codec() { return Or(codec); }
TransferResults& TransferHooks::Results() { return Or(results); }
PictureSteps& TransferHooks::Pictures() { return Or(pictures); }

TransferHooks& Hooks() {
  static TransferHooks hooks;
  return hooks;
}

}  // namespace tz
