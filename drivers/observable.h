#pragma once
// The observer pair through which a milling machine tells the project (and the project
// dialog's page) that it changed. Observers are not owned; they unregister themselves.

#include <unordered_set>
#include <vector>

class Observable;

class IObserver {
public:
    // source is the Observable that changed; the machine passes a null hint.
    virtual void notify(Observable* source, void* hint) = 0;

protected:
    // Never deleted through this interface.
    ~IObserver() = default;
};

class Observable {
public:
    Observable() = default;
    // A copy starts without observers: they registered with the original.
    Observable(const Observable&) {}
    Observable& operator=(const Observable&) { return *this; }
    virtual ~Observable() = default;

    // Set semantics: a second add changes nothing, removing an absent pointer is ignored.
    void addObserver(IObserver* observer) { m_observers.insert(observer); }
    void removeObserver(IObserver* observer) { m_observers.erase(observer); }
    bool hasObserver(IObserver* observer) const { return m_observers.count(observer) != 0; }

    // Calls every registered observer once with (this, null). The calls walk a snapshot, so
    // an observer may register or unregister (itself or another) while it is notified; an
    // observer removed before its turn is skipped, one added during the walk waits for the
    // next notification.
    void notifyObservers()
    {
        const std::vector<IObserver*> snapshot(m_observers.begin(), m_observers.end());
        for (IObserver* observer : snapshot) {
            if (m_observers.count(observer) != 0)
                observer->notify(this, nullptr);
        }
    }

private:
    std::unordered_set<IObserver*> m_observers;
};
