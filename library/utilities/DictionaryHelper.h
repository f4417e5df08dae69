#pragma once
// DictionaryHelper: an empty class of the makers' library, kept for its name.

namespace OrvaneLibrary::Helpers {

class DictionaryHelper {
 public:
  DictionaryHelper();
};

}  // namespace OrvaneLibrary::Helpers
