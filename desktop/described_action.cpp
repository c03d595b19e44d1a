// SPDX-License-Identifier: MIT
#include "described_action.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPointer>

namespace desktop {

namespace {

constexpr char kDescription[] = "accessibleDescription";

// A menu command as Qt's own menu item presents it, with the description besides; the
// menu it belongs to is the one open, for one command may sit in several menus.
class DescribedMenuItem final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // Holds the action through a QPointer, so once the action is deleted isValid turns false and
    // no member is called on a dangling pointer.
    explicit DescribedMenuItem(QAction* action)
        : action_(action)
    {
    }

    bool isValid() const override { return action_ && Menu(); }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return Menu() ? Menu()->windowHandle() : nullptr; }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Menu()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text text) const override
    {
        switch (text) {
        case QAccessible::Name:
            // Drops every ampersand used to mark mnemonics, so "&Kontrast" is read out as
            // "Kontrast".
            return QString(action_->text()).remove(u'&');
        case QAccessible::Description:
            return action_->property(kDescription).toString();
        case QAccessible::Accelerator:
            return action_->shortcut().toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    // Reports an empty rectangle while the menu is hidden; otherwise the action's place in the
    // menu, mapped to screen coordinates.
    QRect rect() const override
    {
        const QMenu* menu = Menu();
        if (!menu || !menu->isVisible())
            return {};
        const QRect item = menu->actionGeometry(action_);
        return {menu->mapToGlobal(item.topLeft()), item.size()};
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QMenu* menu = Menu();
        state.invisible = !menu || !menu->isVisible();
        // Focused means the open menu's highlighted action is this one; with no menu the item is
        // neither focused nor visible.
        state.focused = menu && menu->activeAction() == action_;
        state.disabled = !action_->isEnabled();
        return state;
    }

    // Offers only the action interface; text, state and geometry come from the members above.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // Only the press action of an enabled command triggers it; any other name, or a disabled
        // command, does nothing.
        if (name == pressAction() && action_->isEnabled())
            action_->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The first menu found is kept unless a later one is visible. For menus A hidden, B visible
    // and C hidden, the result is B; with all three hidden it is A.
    QMenu* Menu() const
    {
        QMenu* found = nullptr;
        for (QObject* object : action_->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(object); menu && (!found || menu->isVisible()))
                found = menu;
        return found;
    }

    QPointer<QAction> action_;
};

// Returns nullptr for anything but a QAction carrying the description property, so Qt builds its
// own interface for those.
QAccessibleInterface* DescribedActions(const QString& className, QObject* object)
{
    if (className != u"QAction" || !object->property(kDescription).isValid())
        return nullptr;
    return new DescribedMenuItem(static_cast<QAction*>(object));
}

}  // namespace

void SetAccessibleDescription(QAction* action, const QString& description)
{
    // The static initializer installs the factory once, on the first call, before any description
    // is stored.
    static const bool installed = (QAccessible::installFactory(DescribedActions), true);
    Q_UNUSED(installed);
    // The validity check makes sure an empty description is still stored on an action that has
    // none yet, since an unset property also reads as an empty string.
    if (action->property(kDescription).toString() == description && action->property(kDescription).isValid())
        return;
    action->setProperty(kDescription, description);
    // Screen readers are told of the change only while accessibility is active.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(action, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

}  // namespace desktop
