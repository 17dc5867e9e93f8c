#pragma once
// The two tool lists, numbers 1 and 2 of the program's report list: the tools in use, one line per
// open lending (`RelFerramentas`), and every tool with each of its lending rows (`RelPatrimonioTodos`),
// both by tool name and then asset number, under a header with the logo, the title and the print date.
#include "reports/Relatorio.h"
#include <QString>
#include <functional>
#include <memory>

namespace comum {
class BancoDados;
}

namespace almox {

class RelAlmox : public comum::Relatorio {
public:
    // The statement the report reads.
    const QString& sql() const { return sql_; }

protected:
    RelAlmox(comum::BancoDados& banco, const QString& caminhoLogo, bool todos);

    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;
    void AfterPrint(comum::Secao& secao) override;

private:
    bool todos_;
    QString caminhoLogo_;
    QString sql_;
    bool primeiraBusca_ = true;
    QString indice_; // the tool name of the row fetched last
};

// "Relação de Ferramentas em Uso": the open lendings, the return date always empty.
class RelFerramentas : public RelAlmox {
public:
    RelFerramentas(comum::BancoDados& banco, const QString& caminhoLogo);
};

// "Relação de Todos Patrimônios": every tool, "Duzerarivuza" where it was never lent.
class RelPatrimonioTodos : public RelAlmox {
public:
    RelPatrimonioTodos(comum::BancoDados& banco, const QString& caminhoLogo);
};

// The program's report list for comum::ImprimeRelatorio: 1 RelFerramentas, 2 RelPatrimonioTodos,
// nullptr for any other number. The database must outlive the list.
std::function<std::unique_ptr<comum::Relatorio>(int)> RelatoriosAlmox(comum::BancoDados& banco,
                                                                      const QString& caminhoLogo);

} // namespace almox
