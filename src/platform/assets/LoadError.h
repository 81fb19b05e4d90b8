#pragma once
#include <stdexcept>
#include <string>

namespace bh {

// A file the loader refuses: the message names the file and the JSON pointer of the bad value.
class LoadError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace bh
