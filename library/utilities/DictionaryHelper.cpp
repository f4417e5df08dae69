/*
 * Defines the default constructor out of line; it sets up no state.
 */
#include "library/utilities/DictionaryHelper.h"

namespace OrvaneLibrary::Helpers {

DictionaryHelper::DictionaryHelper() = default;

}  // namespace OrvaneLibrary::Helpers
