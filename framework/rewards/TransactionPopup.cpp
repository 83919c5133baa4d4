#include "framework/rewards/TransactionPopup.h"

#include "framework/core/Qor.h"
#include "framework/records/Transaction.h"

#include "engine/core/StaticState.h"

namespace qor::Objects
{

void TransactionPopup::Awake()
{
    if (!Instance)
        Instance = this;
}

void TransactionPopup::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void TransactionPopup::Open(std::shared_ptr<Transaction> transaction)
{
    _transaction = std::move(transaction);
    _open = true;
}

void TransactionPopup::Close()
{
    if (!_open)
        return;
    _open = false;
    Qor::TransactionPopupClosed.Invoke();
}

VOR_REGISTER_STATICS("qor::Objects::TransactionPopup", engine::StaticState::Layer::Framework,
                     &TransactionPopup::ResetStatics)

} // namespace qor::Objects
