/*
 * Registers the reflected test classes and defines the members their header leaves open: the field
 * list, the creation recorder and the temporary folder.
 */
#include "tests/platform/data/DataTypes.h"

#include <atomic>
#include <unistd.h>

MR_REGISTER(Gadget);
MR_REGISTER(Recorder);
MR_REGISTER(Tuning);
MR_REGISTER(Palette);

void Gadget::Reflect(Reflector& r) {
  r.Field("Flag", &Gadget::Flag)
      .Field("Count", &Gadget::Count)
      .Field("Speed", &Gadget::Speed)
      .Field("Title", &Gadget::Title)
      .Field("Size2", &Gadget::Size2)
      .Field("Offset", &Gadget::Offset)
      .Field("Extra", &Gadget::Extra)
      .Field("Turn", &Gadget::Turn)
      .Field("Tint", &Gadget::Tint)
      .Field("Temper", &Gadget::Temper)
      .Field("Numbers", &Gadget::Numbers)
      .Field("Inner", &Gadget::Inner)
      .Field("Rows", &Gadget::Rows)
      .Field("Hit", &Gadget::Hit)
      .Field("Target", &Gadget::Target)
      .Field("Peer", &Gadget::Peer);
}

// One list serves the whole process and outlives each engine, so a test clears it before it
// compares.
std::vector<std::string>& Recorder::Order() {
  static std::vector<std::string> order;
  return order;
}

void Recorder::OnCreate() {
  created = true;
  Order().push_back(Name() + ":create");
  // Copies the other recorder's state now, since its own creation step may change it later.
  if (Recorder* o = Other.Get()) {
    sawOther = true;
    otherValueSeen = o->Value;
    otherWasCreated = o->created;
  }
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id separates parallel test runs, the counter separates folders within one run.
  path_ = std::filesystem::temp_directory_path() /
          ("mr_platform_data_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error code overload reports a failed removal through ec instead of throwing from the
  // destructor.
  std::filesystem::remove_all(path_, ec);
}
