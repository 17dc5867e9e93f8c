#pragma once
// One command, one transaction: commits only when told, rolls back otherwise; nests through
// savepoints so a helper's guard inside a command's guard commits with the command.
#include <QString>

namespace comum {

class BancoDados;

class Transacao {
public:
    explicit Transacao(BancoDados& banco);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;
    void confirma();

private:
    BancoDados& banco_;
    QString ponto_;
    bool confirmada_ = false;
};

} // namespace comum
