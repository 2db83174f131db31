#pragma once
// The persistent key-value store the game keeps its profile in: signed 32-bit
// integers and texts by key. An integer entry and a text entry of the same key
// are separate. Keys are case-sensitive byte strings; any bytes are allowed.
//
// Failures: a read or write the backing storage cannot carry out (disk full,
// file turned read-only, lock held by another process for longer than the
// store's busy timeout, I/O error) throws StoreError, whose message is one line
// naming the file and the reason. A write never fails silently: when the call
// returns, the value is stored; when it throws, the store holds the previous
// value. The app lets the error end the run with that line and a non-zero exit.

#include <cstdint>
#include <string>
#include <string_view>

namespace sl {

class KeyValueStore {
 public:
  virtual ~KeyValueStore();

  // An absent key reads 0.
  virtual std::int32_t ReadInt(std::string_view key) = 0;
  // Replaces the value at once; later reads (from any store on the same
  // profile) see it.
  virtual void WriteInt(std::string_view key, std::int32_t value) = 0;
  // An absent key reads the empty text.
  virtual std::string ReadText(std::string_view key) = 0;
  virtual void WriteText(std::string_view key, std::string_view value) = 0;
};

}  // namespace sl
