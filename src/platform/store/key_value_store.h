#pragma once
// The persistent key-value store the game keeps its profile in: signed 32-bit
// integers and texts by key. An integer entry and a text entry of the same key
// are separate. Keys are case-sensitive byte strings; any bytes are allowed.
//
// Failures: a read or write the backing storage cannot carry out (disk full,
// file turned read-only, lock held by another process for longer than the
// store's busy timeout, I/O error) throws StoreError, whose message is one line
// naming the file and the reason. A write never fails silently: when the call
// returns, the value is stored (inside a transaction: held for the
// transaction's end, which stores it or throws); when it throws, the store
// holds the previous value. The app lets the error end the run with that line
// and a non-zero exit.
//
// Events: the writes of one event of the game (a completion paying cash and
// unlocking a level, a purchase taking cash and granting the item) are made
// under a StoreTransaction, so that they land together or not at all.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sl {

class KeyValueStore {
 public:
  virtual ~KeyValueStore();

  // An absent key reads 0.
  virtual std::int32_t ReadInt(std::string_view key) = 0;
  // Replaces the value at once; later reads on this store see it. Other
  // stores on the same profile see it once it is committed: at once, or at
  // the end of the transaction it was made in.
  virtual void WriteInt(std::string_view key, std::int32_t value) = 0;
  // An absent key reads the empty text.
  virtual std::string ReadText(std::string_view key) = 0;
  virtual void WriteText(std::string_view key, std::string_view value) = 0;

  // True while a StoreTransaction is open on this store.
  bool InTransaction() const { return open_scopes_ > 0; }

 protected:
  // The three moments of a StoreTransaction. `outer` counts the scopes open
  // around it: 0 for the outermost, whose end alone makes the writes last.
  virtual void BeginScope(int outer) = 0;
  // Keeps the scope's writes: the outermost commits them, an inner one hands
  // them to the scope around it. Throws StoreError when it cannot, having
  // undone the scope's writes.
  virtual void EndScope(int outer) = 0;
  // Undoes every write made since the scope began.
  virtual void UndoScope(int outer) noexcept = 0;

 private:
  friend class StoreTransaction;
  int open_scopes_ = 0;
};

// The writes of one event, made together: either all of them outlive the
// scope or none does, whatever stops the program meanwhile (a kill, a power
// cut with durable writes, an exception). Reads inside the scope see its
// writes; other stores on the same profile see none of them until the
// outermost scope ends. A scope opened inside another joins it: its writes
// last only when the outer one ends too, and an exception that leaves the
// inner scope undoes the inner scope's writes alone.
//
// Leaving the scope normally commits; when that fails, the destructor throws
// StoreError and none of the writes is kept. Leaving it by an exception
// undoes its writes and lets the exception go on.
class StoreTransaction {
 public:
  // Throws StoreError when the profile cannot be locked for writing.
  explicit StoreTransaction(KeyValueStore& store);
  ~StoreTransaction() noexcept(false);
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;
  // A scope, so that scopes end in the order they began.
  static void* operator new(std::size_t) = delete;

 private:
  KeyValueStore& store_;
  int outer_;
  int exceptions_;
};

}  // namespace sl
