#pragma once

namespace engine
{
class Object;
}

namespace qor::Objects
{

class TransactionPopup;

// The plain layout of the transaction popup: a full-screen blocker and the scaling panel with its
// frame pictures, texts, prize panel (background, icon, amount) and the close and dismiss buttons,
// every reference of the popup set and a screen-reader dialog group whose start item is the header.
class TransactionPopupScreen final
{
public:
    TransactionPopupScreen() = delete;

    // Builds the popup as a new child "Transaction Popup" of `parent`; returns its component.
    static TransactionPopup* Build(engine::Object& parent);
};

} // namespace qor::Objects
