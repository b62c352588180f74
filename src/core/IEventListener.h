#pragma once
// Listeners of the collection events. The registry stores every listener as the empty base, so
// one list type holds the listeners of any event type.
namespace KorrinMirthbay {

class IBaseEventListener {
public:
  // A listener that dies still registered is taken off the bus (and reported as an error), so a
  // later raise can never call a freed object.
  virtual ~IBaseEventListener();

protected:
  IBaseEventListener() = default;
  IBaseEventListener(const IBaseEventListener&) = default;
  IBaseEventListener& operator=(const IBaseEventListener&) = default;
};

// A class that listens to several event types implements one IEventListener<T> per type.
template <typename T>
class IEventListener : public virtual IBaseEventListener {
public:
  virtual void HandleEvent(T event) = 0;
};

}  // namespace KorrinMirthbay
