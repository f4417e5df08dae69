#pragma once
// DictionaryHelper (spec Part 11.1): an empty class of the makers' library, kept for its name.

namespace OrvaneLibrary::Helpers {

class DictionaryHelper {
 public:
  DictionaryHelper();
};

}  // namespace OrvaneLibrary::Helpers
