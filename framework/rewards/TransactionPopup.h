#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace qor::Objects
{

struct Transaction;

// The popup that shows the result of a promo transaction (tokens, hints, an entry, ...). It raises
// the hub's TransactionPopupClosed when it closes.
class TransactionPopup final : public engine::Component
{
public:
    static inline TransactionPopup* Instance = nullptr;

    void Open(std::shared_ptr<Transaction> transaction);
    void Close();
    bool IsOpen() const { return _open; }
    const std::shared_ptr<Transaction>& Shown() const { return _transaction; }

    static void ResetStatics() { Instance = nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Transaction> _transaction;
    bool _open = false;
};

} // namespace qor::Objects
