#include "platform/forms/ItemRows.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

namespace {

class RoomyRows final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.rheight() += 2;
        return size;
    }
};

} // namespace

namespace platform {

void RowsWithRoom(QAbstractItemView* view)
{
    view->setItemDelegate(new RoomyRows(view));
}

} // namespace platform
