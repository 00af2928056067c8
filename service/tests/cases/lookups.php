<?php
declare(strict_types=1);

return [
    'version needs no credentials' => function (Harness $t, array $env) {
        $t->eq($env['api']->call('mc_version', []), '1.2.19', 'mc_version');
    },
    'credentials' => function (Harness $t, array $env) {
        $rows = [
            // label, user, password, accepted
            ['administrator', 'tarnwick', 'quom', true],
            ['developer', 'username', 'kelpmint', true],
            ['wrong password', 'tarnwick', 'kelpmint', false],
            ['empty password', 'username', '', false],
            ['unknown user', 'nobody', 'quom', false],
            ['user name differs in case', 'Tarnwick', 'quom', false],
            ['disabled account', 'oldhand', 'lapsed', false],
        ];
        foreach ($rows as [$label, $user, $password, $accepted]) {
            $call = fn () => $env['api']->as($user, $password)->mc_enum_status();
            if ($accepted) {
                $t->eq(count($call()), 7, $label);
            } else {
                $t->fault($call, 'Access denied', $label);
            }
        }
        $t->fault(fn () => $env['api']->as('tarnwick', 'x')->mc_issue_get(12938), 'Access denied',
            'checked before the operation runs');
    },
    'enumerations' => function (Harness $t, array $env) {
        $rows = [
            // operation, count, first [id, name], last [id, name]
            ['mc_enum_status', 7, [10, 'new'], [90, 'closed']],
            ['mc_enum_priorities', 6, [10, 'none'], [60, 'immediate']],
            ['mc_enum_severities', 8, [10, 'feature'], [80, 'block']],
            ['mc_enum_reproducibilities', 6, [10, 'always'], [100, 'N/A']],
            ['mc_enum_projections', 5, [10, 'none'], [90, 'redesign']],
            ['mc_enum_etas', 6, [10, 'none'], [60, '> 1 month']],
            ['mc_enum_resolutions', 9, [10, 'open'], [90, "won't fix"]],
            ['mc_enum_access_levels', 6, [10, 'viewer'], [90, 'administrator']],
            ['mc_enum_project_status', 4, [10, 'development'], [70, 'obsolete']],
            ['mc_enum_project_view_states', 2, [10, 'public'], [50, 'private']],
            ['mc_enum_view_states', 2, [10, 'public'], [50, 'private']],
            ['mc_enum_custom_field_types', 11, [0, 'String'], [10, 'Textarea']],
        ];
        foreach ($rows as [$op, $count, $first, $last]) {
            $list = $env['admin']->$op();
            $t->eq(count($list), $count, "$op count");
            $t->eq([$list[0]->id, $list[0]->name], $first, "$op first");
            $t->eq([end($list)->id, end($list)->name], $last, "$op last");
        }
        $status = array_map(fn ($r) => $r->id . ':' . $r->name, $env['dev']->mc_enum_status());
        $t->eq(implode(',', $status), $env['dev']->mc_enum_get('status'), 'mc_enum_get matches mc_enum_status');
        $t->eq($env['dev']->mc_enum_get('resolution'),
            "10:open,20:fixed,30:reopened,40:unable to reproduce,50:not fixable,60:duplicate,70:no change required,80:suspended,90:won't fix",
            'mc_enum_get resolution');
        $t->fault(fn () => $env['dev']->mc_enum_get('colours'), "Enumeration 'colours' does not exist.", 'unknown enumeration');
    },
    'configuration and preferences' => function (Harness $t, array $env) {
        $t->eq($env['dev']->mc_config_get_string('default_language'), 'english', 'known config');
        $t->eq($env['dev']->mc_config_get_string('issue_resolved_status_threshold'), '80', 'numeric config as text');
        foreach (['db_password', 'no_such_option', ''] as $name) {
            $t->fault(fn () => $env['dev']->mc_config_get_string($name), "Config option '$name' does not exist.", "config '$name'");
        }
        $rows = [
            // user, project, preference, expected value
            ['dev', 0, 'refresh_delay', '30'],
            ['dev', 1, 'refresh_delay', '60'],
            ['dev', 5, 'refresh_delay', '30'],
            ['dev', 5, 'default_project', '1'],
            ['admin', 0, 'default_project', '0'],
            ['admin', 1, 'note_order', 'ASC'],
        ];
        foreach ($rows as [$who, $project, $pref, $value]) {
            $t->eq($env[$who]->mc_user_pref_get_pref($project, $pref), $value, "$who $pref in project $project");
        }
        $t->fault(fn () => $env['dev']->mc_user_pref_get_pref(0, 'favourite_colour'),
            "Preference 'favourite_colour' does not exist.", 'unknown preference');
        $t->fault(fn () => $env['dev']->mc_user_pref_get_pref(77, 'language'), "Project '77' does not exist.", 'unknown project');
    },
];
