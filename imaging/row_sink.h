#pragma once

#include <cstdint>

namespace imaging {

// Where a decoder puts the rows of RGB pixels it makes, one at a time, top
// to bottom: Row(r) gives the place for row r (it may wait until there is
// room), Written(r) says the row is there. A decoder that fails stops
// calling; the sink's owner then abandons it.
class RowSink {
  public:
    virtual ~RowSink() = default;
    virtual std::uint8_t* Row(int r) = 0;
    virtual void Written(int r) = 0;
};

}  // namespace imaging
