#include "accessibility.h"

#include "controls.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Asked for while the window is still being built, before the label's role
// is set: the role is read each time.
class LabelInterface : public QAccessibleWidget
{
public:
    explicit LabelInterface(TLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    const TLabel *label() const { return static_cast<const TLabel *>(widget()); }

    QAccessible::Role role() const override
    {
        const QString role = label()->AccessibleRole();
        return role == u"button" ? QAccessible::Button : role == u"link" ? QAccessible::Link : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return label()->accessibleName().isEmpty() ? label()->Caption() : label()->accessibleName();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return role() == QAccessible::StaticText ? QStringList() : QStringList{pressAction()};
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction() && role() != QAccessible::StaticText)
            static_cast<TLabel *>(widget())->AccessiblePress();
    }
};

QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    if (className == u"TLabel")
        return new LabelInterface(static_cast<TLabel *>(object));
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(Factory);
        installed = true;
    }
}
