#include "LeituraPorPartes.h"
#include "core/BancoDados.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <utility>

namespace comum {

LeituraPorPartes::LeituraPorPartes(BancoDados& banco, QString sql, QVariantList parametros, QString chave,
                                   int colunaChave, QString desempate, int colunaDesempate, int tamanhoParte)
    : banco_(banco), sql_(std::move(sql)), parametros_(std::move(parametros)), chave_(std::move(chave)),
      desempate_(std::move(desempate)), colunaChave_(colunaChave), colunaDesempate_(colunaDesempate),
      tamanho_(qMax(1, tamanhoParte)) {}

bool LeituraPorPartes::proxima() {
    if (atual_ + 1 < parte_.size()) {
        ++atual_;
        return true;
    }
    if (fim_) return false;
    lePart();
    atual_ = parte_.isEmpty() ? -1 : 0;
    return !parte_.isEmpty();
}

void LeituraPorPartes::lePart() {
    QVariantList p = parametros_;
    QString depois;
    if (!primeira_) {
        // A range on the key (its index serves it) less the rows of the last key already read. A
        // null key sorts first: past it come the other nulls after the tie-breaker, then every key.
        if (ultimaChave_.isNull()) {
            depois = QStringLiteral(" AND ((%1 IS NULL AND %2 > ?) OR %1 IS NOT NULL)").arg(chave_, desempate_);
            p << ultimoDesempate_;
        } else {
            depois = QStringLiteral(" AND %1 >= ? AND NOT (%1 = ? AND %2 <= ?)").arg(chave_, desempate_);
            p << ultimaChave_ << ultimaChave_ << ultimoDesempate_;
        }
    }
    const QString sql =
        sql_.arg(depois) + QStringLiteral(" ORDER BY %1, %2 LIMIT %3").arg(chave_, desempate_).arg(tamanho_);
    parte_.clear();
    {
        QSqlQuery q = banco_.consulta(sql, p);
        const int colunas = q.record().count();
        while (q.next()) {
            QVariantList linha;
            linha.reserve(colunas);
            for (int i = 0; i < colunas; ++i)
                linha << q.value(i);
            parte_.append(std::move(linha));
        }
        q.finish(); // the read lock goes with the part
    }
    primeira_ = false;
    if (parte_.size() < tamanho_) fim_ = true;
    if (!parte_.isEmpty()) {
        ultimaChave_ = parte_.last().at(colunaChave_);
        ultimoDesempate_ = parte_.last().at(colunaDesempate_);
    }
}

} // namespace comum
