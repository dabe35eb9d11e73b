#include "employees/ListaColunas.h"

namespace vekta {

ListaColunas::ListaColunas(QWidget* pai) : QTreeWidget(pai) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void ListaColunas::Clear() { clear(); }

void ListaColunas::AddItem(const std::string& item) {
    QStringList colunas;
    if (separador_.empty()) {
        colunas << QString::fromStdString(item);
    } else {
        std::size_t inicio = 0;
        for (;;) {
            const std::size_t fim = item.find(separador_, inicio);
            colunas << QString::fromStdString(item.substr(inicio, fim - inicio));
            if (fim == std::string::npos) break;
            inicio = fim + separador_.size();
        }
    }
    if (colunas.size() > columnCount()) setColumnCount(static_cast<int>(colunas.size()));
    addTopLevelItem(new QTreeWidgetItem(colunas));
}

void ListaColunas::ListIndex(int indice) {
    QTreeWidgetItem* linha = indice >= 0 ? topLevelItem(indice) : nullptr;
    setCurrentItem(linha);
    if (linha == nullptr) clearSelection();
}

int ListaColunas::ListIndex() const {
    const QTreeWidgetItem* linha = currentItem();
    return linha != nullptr ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(linha)) : -1;
}

}  // namespace vekta
