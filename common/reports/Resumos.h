#pragma once
// Summary fields of a report run (sum, count, average, minimum, maximum per group, page and
// report) and the text of a field value in the suite's formats.
#include "Secao.h"
#include "core/Moeda.h"
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <vector>

namespace comum {

// A field value as text: numbers, Moeda and dates through comum::Format when there is a pattern;
// ISO date texts of the database read as dates under a date pattern; without a pattern numbers in
// their plain pt-BR form and dates as "dd/mm/yyyy".
QString FormataValor(const QVariant& valor, const QString& formato);

class Resumos {
public:
    // nivel: the group (0 outermost) whose header resets the control; -1 when it never resets by group.
    void adiciona(Controle* controle, int nivel);
    void zeraGruposDesde(int nivel);
    void zeraPagina();
    void acumula(const QHash<QString, QVariant>& campos);
    // The control's value so far; a null QVariant when nothing was summed (shown empty, count 0).
    QVariant valor(const Controle* controle) const;
    bool contem(const Controle* controle) const;

private:
    struct Acumulador {
        Controle* controle = nullptr;
        int nivel = -1;
        qint64 quantos = 0;
        double soma = 0;
        Moeda somaMoeda;
        bool soMoeda = true;
        double minimo = 0;
        double maximo = 0;
        Moeda minimoMoeda, maximoMoeda;
        QSet<QString> vistos; // Resumo::ContagemDistinta
    };
    static void zera(Acumulador& a);
    std::vector<Acumulador> acumuladores_;
};

} // namespace comum
